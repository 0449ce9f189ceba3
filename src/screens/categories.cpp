// The category chooser: six categories with the player's progress in each, leading to the level chooser.
#include <array>
#include <string>

#include "screens/menuframe.hpp"
#include "screens/menuscreens.hpp"
#include "state/app.hpp"
#include "state/progress.hpp"
#include "state/shared.hpp"

namespace zelvora {

namespace {

// The two text lines of each button and the blanks before each of its three lines.
struct CategoryLabel {
  // Text of the first line, without its blanks; buildContent puts those in front of it.
  const char* first;
  int firstBlanks;
  const char* second;
  // The labels are left-aligned, so these blanks are what shifts a shorter line towards the middle
  // of a longer one. Changing a text means counting its blanks again.
  int secondBlanks;
  int progressBlanks;
};

// Row n - 1 belongs to category n, so the order must follow the category numbers. A category
// without a row would get null texts, which must not be joined to a std::string.
constexpr std::array<CategoryLabel, progress::kCategoryCount> kLabels{{
    {"Γενική Κατηγορία", 0, "Ξεκινήστε εδώ!", 2, 14},
    {"Ξένες Σειρές", 4, "Πόσες γνωρίζετε;", 0, 14},
    {"Superheroes", 14, "Ο Batman σας χρειάζεται!", 0, 23},
    {"Harry Potter", 14, "Ταξίδι σε κόσμο μαγικό!", 0, 21},
    {"Λέξεις", 6, "Για όλους!", 3, 6},
    {"Γνώσεις", 4, "Ας μάθουμε!", 0, 9},
}};

// Category 1 sits at y 180 and category 6 at 180 + 200 * 5 = 1180; a step of 200 leaves 60 units
// between buttons 140 high.
constexpr double kButtonHeight = 140, kFirstY = 180, kStepY = 200;

class Categories : public MenuFrame {
 public:
  explicit Categories(App& app) : MenuFrame(app, kCategoriesFrame) {
    // Categories count from 1 and the array from 0. The counts are read at construction, so they
    // are ready when buildContent writes them into the labels.
    for (int k = 1; k <= progress::kCategoryCount; ++k)
      completed_[k - 1] = progress::read(p_.store, progress::category(k).completedFile);
  }

 private:
  void buildContent(plat::Group& view) override {
    // No category is chosen while this screen is up.
    p_.store.save(progress::kChosenCategoryFile, 0);
    list_ = newChooserList(view);
    for (int n = 1; n <= progress::kCategoryCount; ++n) {
      const CategoryLabel& l = kLabels[n - 1];
      // With 3 levels completed, category 1 gives its name, then two blanks and the second text,
      // then 14 blanks and "3/" followed by the category's level count.
      const std::string label = std::string(l.firstBlanks, ' ') + l.first + "\n" +
                                std::string(l.secondBlanks, ' ') + l.second + "\n" +
                                std::string(l.progressBlanks, ' ') + std::to_string(completed_[n - 1]) + "/" +
                                std::to_string(progress::category(n).count);
      auto b = newChooserButton(list_, {.number = n,
                                        .label = label,
                                        .x = shared_._W / 2,
                                        .y = kFirstY + kStepY * (n - 1),
                                        .width = shared_._W / 1.2,
                                        .height = kButtonHeight,
                                        .labelAlign = plat::Align::Left,
                                        .choose = [this, n] {
                                          // Saved before the scene change, because the level
                                          // chooser reads this file in its constructor to learn
                                          // which category to list.
                                          p_.store.save(progress::kChosenCategoryFile, n);
                                          go("listlevels");
                                        }});
      // Built hidden and kept in buttons_, so that showDelayed can reveal them all together.
      b->isVisible = false;
      buttons_.push_back(b);
    }
  }

  void showDelayed() override {
    for (auto& b : buttons_) b->isVisible = true;
  }

  std::array<long long, progress::kCategoryCount> completed_{};
  std::shared_ptr<plat::ScrollView> list_;
  std::vector<std::shared_ptr<plat::Button>> buttons_;
};

}  // namespace

std::unique_ptr<plat::Scene> makeCategories(App& app) { return std::make_unique<Categories>(app); }

}  // namespace zelvora
