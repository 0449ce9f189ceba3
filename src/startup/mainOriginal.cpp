// The services scene: shows nothing, starts the advertising service and leaves for the main menu at once.
#include "startup/mainOriginal.hpp"

#include "screens/consentscreens.hpp"
#include "state/app.hpp"
#include "state/services.hpp"

namespace zelvora {

namespace {

class MainOriginal : public plat::Scene {
 public:
  // Every entry starts the service anew, with the answer as it stands now.
  explicit MainOriginal(App& app) : p_(app.platform()) {
    const bool consent = readConsent(p_.prefs).value_or(false);
    app.shared().tervanix->init([&app](const plat::AdsEvent& e) { tervanixListener(app, e); },
                                p_.settings.adsAppKey, consent);
  }

  void show(plat::ScenePhase phase) override {
    if (phase != plat::ScenePhase::Did) return;
    p_.scenes.gotoScene("menu");
    p_.scenes.removeScene(sceneName());
  }

 private:
  plat::Platform& p_;
};

}  // namespace

std::unique_ptr<plat::Scene> makeMainOriginal(App& app) { return std::make_unique<MainOriginal>(app); }

}  // namespace zelvora
