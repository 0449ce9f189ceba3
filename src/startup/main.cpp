// Start-up: screen, save-file defaults, shared values, the survey service, the JSON tables, audio, the key
// and resume handlers, and the route to the first scene.
#include "startup/main.hpp"

#include <string>

#include <nlohmann/json.hpp>

#include "screens/consentscreens.hpp"
#include "state/app.hpp"
#include "state/config.hpp"
#include "state/progress.hpp"
#include "state/services.hpp"

namespace zelvora {

namespace {

// Below this level the system has no sticky immersive mode; low profile dims the controls instead.
constexpr int kImmersiveApiLevel = 19;
constexpr int kJsonTableSlots = 15;  // the JSON tables' numbered members run from 1 to 15

void applySystemUi(plat::System& system) {
  auto level = system.apiLevel();
  system.setSystemUi(level && *level < kImmersiveApiLevel ? "lowProfile" : "immersiveSticky");
}

void showExitAlert(plat::System& system) {
  system.showAlert("Έξοδος", "Σίγουρα;", {"Ναι", "Όχι"}, [&system](int index) {
    if (index == 0) system.requestExit();  // "Όχι" or a dismissal leaves the screen as it was
  });
}

// True when the key is handled here; the volume keys go on to the system, every other key stops here.
bool onKey(plat::System& system, const plat::KeyEvent& e) {
  using Key = plat::KeyEvent::Key;
  if ((e.key == Key::VolumeUp || e.key == Key::VolumeDown) && e.down) return false;
  if (e.key == Key::Back && !e.down) showExitAlert(system);
  return true;
}

void writeJsonTables(plat::JsonStore& json) {
  json.save(kGameConfigFile, {{"musiconoff", 1}, {"soundsonoff", 1}, {"extragame", 1}});

  nlohmann::json categories = nlohmann::json::object();
  for (int i = 1; i <= kJsonTableSlots; ++i) {
    categories["currentLevel" + std::to_string(i)] = 1;
    categories["unlockedLevels" + std::to_string(i)] = i;
  }
  categories["currentcategory"] = 1;
  json.save(kCategoriesDataFile, categories);

  json.save(kCategoryStarsFile, nlohmann::json::array({3}));

  nlohmann::json maxLevels = nlohmann::json::object();
  for (int i = 1; i <= kJsonTableSlots; ++i) maxLevels["category" + std::to_string(i)] = i == 1 ? 10 : i == 2 ? 20 : 30;
  json.save(kMaxLevelsFile, maxLevels);
  // A table that could not be written is skipped: nothing reads them for a decision.
}

// The consent answer as start-up finds it: the file gets its default when it is missing or damaged.
void route(plat::Platform& p) {
  progress::writeDefaultIfNoNumber(p.store, progress::kConsentFile);
  const long long answer = progress::read(p.store, progress::kConsentFile);
  const bool agreed = readConsent(p.prefs).value_or(false);
  p.scenes.gotoScene(agreed || answer == kConsentRefused ? "mainOriginal" : "gdprcheck");
}

}  // namespace

void runMain(App& app) {
  plat::Platform& p = app.platform();
  Shared& shared = app.shared();

  p.system.setStatusBar(true);
  applySystemUi(p.system);
  p.store.removeLeftovers();
  progress::writeDefaults(p.store);
  // The level counts are the level table's (see Shared). There is no debug log to switch off: the game
  // writes only its messages about bad input, on stderr.
  shared.activeCheck1 = true;
  shared.tomenufrommodule = false;
  shared.firswordsload = false;
  shared.tervanix = p.ads.get();
  surveyStart(app);  // at every start, whatever the consent answer
  writeJsonTables(p.json);
  shared._W = config::kContentWidth;
  shared._H = config::kContentHeight;
  // A sound played without a channel never lands on the music's.
  p.audio.reserveChannels(channels::kMusic);
  p.audio.setVolume(kMusicVolume, channels::kMusic);
  p.system.setIdleTimer(true);
  p.system.setKeyHandler([&system = p.system](const plat::KeyEvent& e) { return onKey(system, e); });
  p.system.onSystemEvent([&system = p.system](plat::SystemEvent e) {
    if (e == plat::SystemEvent::Resume) applySystemUi(system);
  });
  route(p);
}

}  // namespace zelvora
