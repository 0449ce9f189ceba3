// The level chooser: every level of the chosen category, open up to the completed level + 1.
#include <string>
#include <vector>

#include "screens/menuframe.hpp"
#include "screens/menuscreens.hpp"
#include "state/app.hpp"
#include "state/progress.hpp"
#include "state/shared.hpp"

namespace zelvora {

namespace {

constexpr int kPerRow = 5;
constexpr double kFirstY = 180;

// The frame's row with the chosen category's name as the title.
FrameSpec titled(const progress::Category* category) {
  FrameSpec spec = kListLevelsFrame;
  if (category) spec.title = category->name;
  return spec;
}

// The chosen category, or none when the file holds no category (the screens never come here then).
const progress::Category* chosenCategory(const plat::Store& store) {
  const long long k = progress::read(store, progress::kChosenCategoryFile);
  return progress::validCategory(k) ? &progress::category(static_cast<int>(k)) : nullptr;
}

class ListLevels : public MenuFrame {
 public:
  explicit ListLevels(App& app) : ListLevels(app, chosenCategory(app.platform().store)) {}

 private:
  ListLevels(App& app, const progress::Category* category)
      : MenuFrame(app, titled(category)), category_(category) {
    if (category_) completed_ = progress::read(p_.store, category_->completedFile);
  }

  void buildContent(plat::Group& view) override {
    list_ = newChooserList(view);
    if (!category_) return;
    const double side = shared_._W / 7, step = shared_._W / 6;
    // Every button is built now, all of them shown at once; the frame's timer only adds the back button.
    for (int n = 1; n <= category_->count; ++n) {
      const int column = (n - 1) % kPerRow + 1, row = (n - 1) / kPerRow;
      newChooserButton(list_, {.number = n,
                               .label = std::to_string(n),
                               .x = column * step,
                               .y = kFirstY + row * step,
                               .width = side,
                               .height = side,
                               .open = n <= completed_ + 1,
                               .choose = [this, n] {
                                 // Saved before the change, so that the board reads it when it loads.
                                 p_.store.save(category_->currentFile, std::to_string(n));
                                 go("game");
                               }});
    }
  }

  const progress::Category* category_;
  long long completed_ = 0;
  std::shared_ptr<plat::ScrollView> list_;
};

}  // namespace

std::unique_ptr<plat::Scene> makeListLevels(App& app) { return std::make_unique<ListLevels>(app); }

}  // namespace zelvora
