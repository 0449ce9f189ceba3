// The board builder: the level label, fact lines, title and question, the wheel, then the grid and its letters.
#include "board/board.hpp"

namespace zelvora::board {

namespace {

// Turns the table that chooseLevel loaded into the objects on screen. buildboard is the way in,
// from create on entry and from gonextlvl after a solve: it removes the last build's objects,
// copies the level's words and limits into rules_, then makes the new ones. Tiles are placed
// before their letters, which copy the tiles' positions, and the grid comes before the answer
// letters, which look up its boxes. Without a table the build ends in showLevelError.
struct CategoryLook {
  const char* label;
  double labelSize;
  int factLines;
  double factSpread;  // line 1 stands this many half line heights above the wheel base's bottom (categories 1 to 5)
};
// Row c - 1 belongs to category c. factLines may not exceed levels::kFactLines, the size of the
// array the lines go into.
const std::array<CategoryLook, kCategories> kLooks{{
    {"Zelvora: ", 20, 5, 12.1},
    {"Ξένες Σειρές: ", 30, 5, 12},
    {"Superheroes: ", 30, 5, 12},
    {"Harry Potter: ", 30, 5, 12},
    {"Λέξεις: ", 30, 5, 12},
    {"Γνώσεις: ", 30, 3, 0},
}};
constexpr int kFactsOverWheelCategories = 5;  // category 6 puts its lines above the wheel, in the view
constexpr double kFactSize = 25, kTitleSize = 40, kWheelLetterSize = 80, kTile = 100;

// Where each tile of a wheel of n letters stands; tile 1 comes first, and "t1" offsets are from it.
std::vector<std::pair<double, double>> wheelLayout(int n, double bx, double top, double bottom) {
  // With d = 100 and three letters, tile 1 stands 66.7 below the wheel's top, tiles 2 and 3 are
  // 120 to either side of it and 150 lower. placeTiles numbers tiles by list position, so no case
  // may return more places than there are tiles.
  const double d = kTile;
  auto from = [](std::pair<double, double> t1, double dx, double dy) { return std::pair{t1.first + dx, t1.second + dy}; };
  std::pair<double, double> t1;
  switch (n) {
    case 3:
      t1 = {bx, top + d / 1.5};
      return {t1, from(t1, 1.2 * d, 1.5 * d), from(t1, -1.2 * d, 1.5 * d)};
    case 4:
      t1 = {bx, top + d / 1.5};
      return {t1, from(t1, 1.2 * d, 1.2 * d), from(t1, -1.2 * d, 1.2 * d), {bx, bottom - d / 1.5}};
    case 5:
      t1 = {bx, top + d / 1.5};
      return {t1, from(t1, 1.25 * d, 0.8 * d), from(t1, -1.25 * d, 0.8 * d), {bx - d, bottom - d}, {bx + d, bottom - d}};
    case 6:
      t1 = {bx, top + d / 1.8};
      return {t1,
              from(t1, 1.2 * d, 0.7 * d),
              from(t1, -1.2 * d, 0.7 * d),
              {bx - 1.2 * d, bottom - d / 0.8},
              {bx + 1.2 * d, bottom - d / 0.8},
              {bx, bottom - d / 1.7}};
    case 7:
      t1 = {bx, top + d / 1.8};
      return {t1,
              from(t1, 1.2 * d, 0.7 * d),
              from(t1, -1.2 * d, 0.7 * d),
              {bx - d / 0.7, bottom - d / 0.6},
              {bx + d / 0.7, bottom - d / 0.6},
              {bx - d / 1.5, bottom - d / 1.5},
              {bx + d / 1.5, bottom - d / 1.5}};
    default:
      if (n < 3) return {};  // tiles 1 and 2 keep the places the board gave them
      t1 = {bx, top + d / 1.9};
      return {t1,
              from(t1, d, 0.55 * d),
              from(t1, -d, 0.55 * d),
              {bx - d / 0.66, bottom - d / 0.5},
              {bx + d / 0.66, bottom - d / 0.5},
              {bx - d, bottom - d},
              {bx + d, bottom - d},
              {bx, bottom - d / 1.9}};
  }
}

void removeText(std::shared_ptr<plat::Text>& t) {
  if (t) t->removeSelf();
  t.reset();
}

}  // namespace

int Board::levelNumber() const { return levelChoice(currentlvl_[chozencategory_], count()); }

void Board::buildboard() {
  // A label means the last build had a level. modulehelp_ must still hold that level's module
  // here, so gonextlvl renews the overlays after the build, not before.
  if (levellabel_) {
    removeText(levellabel_);
    modulehelp_->removehleft();
  }
  for (auto& t : errorTexts_) t->removeSelf();
  errorTexts_.clear();
  if (!leveltable_) {
    showLevelError();
    return;
  }
  const levels::LevelTable& table = *leveltable_;
  makeLabel();
  makeFactsTitleQuestion();
  for (auto& t : wheelletters_) removeText(t);
  removeAnswerLetters();
  // The table counts its words from 0, the board from 1. The found marks are cleared here, so
  // restorefound has to run after the build.
  for (int k = 1; k <= kGridWords; ++k) {
    rules_.correctwords[k] = table.correctword[k - 1];
    play_.wordfound[k] = false;
  }
  rules_.wantedwordsnumber = table.wantedwordsnumber;
  rules_.minlength = table.minlength;
  rules_.maxlength = table.maxlength;
  shared_.boxsize = table.sizeofbox;
  removeGrid();
  placeTiles();
  // With maxlength 5, tiles 1 to 5 get 0.01 and the rest 0; tiles 1 and 2 get 0.01 even in a
  // shorter level. levelSolved zeroes them all, so each build sets them again.
  for (int k = 1; k <= kTiles; ++k) wheeltiles_[k]->alpha = k <= 2 || k <= table.maxlength ? 0.01 : 0;
  makeWheelLetters();
  buildGrid();
  makeAnswerLetters();
}

void Board::makeLabel() {
  const CategoryLook& look = kLooks[chozencategory_ - 1];
  levellabel_ = p_.display.newText(&view(), {.text = look.label + std::to_string(levelNumber()), .x = shared_._W / 2,
                                             .font = kFont, .fontSize = look.labelSize});
  levellabel_->y = levellabel_->height() / 2;
  levellabel_->name = "levellabel";
}

void Board::makeFactsTitleQuestion() {
  auto& d = p_.display;
  const levels::LevelTable& table = *leveltable_;
  const CategoryLook& look = kLooks[chozencategory_ - 1];
  const double W = shared_._W;
  const double wheelTop = wheelbase_->y - wheelbase_->radius, wheelBottom = wheelbase_->y + wheelbase_->radius;
  const bool overWheel = chozencategory_ <= kFactsOverWheelCategories;

  // Category 1 has neither text. A missing title still becomes an empty text, since the question's
  // place comes from its height: 40 high puts the title at 100 and the question at 140.
  if (chozencategory_ > 1) {
    removeText(titletext_);
    removeText(questiontext_);
    titletext_ = d.newText(&view(), {.text = table.thetitle.value_or(""), .x = W / 2, .font = kFont, .fontSize = kTitleSize});
    titletext_->y = 2.5 * titletext_->height();
    questiontext_ = d.newText(&view(), {.text = table.thequestion.value_or(""), .x = W / 2,
                                        .y = titletext_->y + titletext_->height(), .font = kFont, .fontSize = kTitleSize});
  }

  for (auto& t : facttexts_) removeText(t);
  double y = 0, h = 0;
  for (int k = 1; k <= look.factLines; ++k) {
    // Over the wheel they lie above everything the board shows, the next-level disc included.
    auto t = d.newText(overWheel ? nullptr : &view(), {.text = table.fact_lines()[k - 1], .x = W / 2,
                                                       .font = plat::kSystemFontBold, .fontSize = kFactSize});
    if (k == 1) {
      h = t->height();
      y = overWheel ? wheelBottom - look.factSpread * h / 2 - 18 : wheelTop - 4 * h;
    }
    t->y = y;
    t->alpha = 0;
    t->name = "facttext" + std::to_string(k);
    facttexts_[k] = t;
    y += h;
  }
}

void Board::placeTiles() {
  const auto layout = wheelLayout(leveltable_->maxlength, wheelbase_->x, wheelbase_->y - wheelbase_->radius,
                                  wheelbase_->y + wheelbase_->radius);
  // Tiles past the end of the layout stay where they were.
  for (size_t i = 0; i < layout.size(); ++i) {
    wheeltiles_[static_cast<int>(i) + 1]->x = layout[i].first;
    wheeltiles_[static_cast<int>(i) + 1]->y = layout[i].second;
  }
}

void Board::makeWheelLetters() {
  const auto letters = leveltable_->wheel_letters();
  // Cleared first, or a level with fewer letters would keep the last level's in the upper slots.
  // Letters beyond kTiles are dropped.
  alphabet_ = {};
  for (size_t i = 0; i < letters.size() && i < static_cast<size_t>(kTiles); ++i) {
    const int k = static_cast<int>(i) + 1;
    auto t = p_.display.newText(&view(), {.text = letters[i], .x = wheeltiles_[k]->x, .y = wheeltiles_[k]->y,
                                          .font = kFont, .fontSize = kWheelLetterSize});
    t->fill = {0, 0, 0, 1};
    t->name = "wheelletter" + std::to_string(k);
    wheelletters_[k] = t;
    alphabet_[k] = letters[i];
  }
}

void Board::showLevelError() {
  // buildboard returned before its own removals, so they are done here; the label is already gone.
  for (auto& t : facttexts_) removeText(t);
  removeText(titletext_);
  removeText(questiontext_);
  for (auto& t : wheelletters_) removeText(t);
  removeAnswerLetters();
  removeGrid();
  for (int k = 1; k <= kTiles; ++k) wheeltiles_[k]->alpha = 0;
  rules_ = {};
  const char* lines[] = {"Αυτή η πίστα δεν μπορεί να ανοίξει.", "Πατήστε < για να γυρίσετε στις κατηγορίες."};
  double y = 260;
  for (const char* line : lines) {
    auto t = p_.display.newText(&view(), {.text = line, .x = shared_._W / 2, .y = y, .font = kFont, .fontSize = 30,
                                          .width = shared_._W - 80, .align = plat::Align::Center});
    t->name = "levelerror";
    errorTexts_.push_back(t);
    // A line may wrap, so its measured height counts: 60 high puts the second line at 340.
    y += t->height() + 20;
  }
}

}  // namespace zelvora::board
