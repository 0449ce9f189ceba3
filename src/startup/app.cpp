// Start-up of the game: for now a single scene that says the game is being built.
#include "startup/app.hpp"

namespace zelvora {

namespace {

class BuildingScene : public plat::Scene {
 public:
  explicit BuildingScene(plat::Platform& p) : p_(p) {}
  void create(plat::Group& view) override {
    auto bg = p_.display.newRect(&view, 320, 480, 840, 1360);
    bg->fill = {0.13, 0.2, 0.33, 1};
    auto title = p_.display.newText(&view, {.text = "Zelvora", .x = 320, .y = 380, .font = plat::kSystemFontBold,
                                            .fontSize = 70, .align = plat::Align::Center});
    title->name = "title";
    auto note = p_.display.newText(&view, {.text = "Το παιχνίδι χτίζεται ακόμα.", .x = 320, .y = 500,
                                           .fontSize = 30, .align = plat::Align::Center});
    note->name = "note";
  }

 private:
  plat::Platform& p_;
};

}  // namespace

void App::start() {
  platform_.scenes.define("building", [this] { return std::make_unique<BuildingScene>(platform_); });
  platform_.scenes.gotoScene("building");
  platform_.settle();
}

}  // namespace zelvora
