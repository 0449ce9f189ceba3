// Figures of the hand-laid levels 1, 10 to 18 and 100 to 179: one row each, and the facts each block of levels shares.
#include "levels/level_plans.hpp"

#include <algorithm>
#include <charconv>

namespace zelvora::levels {

// Splits the layout at its spaces into entries of length, colon, first cell and direction: "5:32a"
// becomes length 5, first cell 32, across true. The entries keep their order, which the word
// numbers in the level facts rely on. An empty layout gives no words.
std::vector<PlannedWord> LevelPlan::planned_words() const {
  std::vector<PlannedWord> out;
  std::string_view rest = layout;
  while (!rest.empty()) {
    auto space = rest.find(' ');
    std::string_view entry = rest.substr(0, space);
    // Entries must be parted by exactly one space: a second one would leave an empty entry, and
    // back() below needs at least one character. The last entry has no space after it, so rest
    // becomes empty and the loop ends.
    rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
    auto colon = entry.find(':');
    PlannedWord w;
    std::from_chars(entry.data(), entry.data() + colon, w.length);
    std::from_chars(entry.data() + colon + 1, entry.data() + entry.size() - 1, w.first_cell);
    // A last letter other than a counts as down; the tables write d.
    w.across = entry.back() == 'a';
    out.push_back(w);
  }
  return out;
}

namespace {

// One line of kRows, filled by position, so the field order must match both the rows and the
// temporary Row that build_plans makes from a LaterRow. The first eleven fields are all int, so
// the compiler does not notice two swapped figures.
struct Row {
  int level, words, wheel, minlength, sizeofbox, sizeofletter, moveleftrigh, moveupdown, cells, gridwidth, facts;
  std::string_view layout;
};

// The words figure counts the entries of the layout. Level 10 has 3 words, of 5, 4 and 4 letters,
// and minlength 4. Cells are numbered along the rows: with gridwidth 10, "5:32a" covers 32 to 36
// and "4:22d" covers 22, 32, 42 and 52, so these two words cross at cell 32.
constexpr Row kRows[] = {
    {1, 2, 3, 3, 90, 85, -20, -35, 100, 10, 3, "3:23a 3:23d"},
    {10, 3, 5, 4, 70, 65, 25, -60, 100, 10, 4, "5:32a 4:22d 4:26d"},
    {11, 4, 5, 4, 60, 55, 60, -25, 100, 10, 3, "5:23a 4:17d 4:24d 4:51a"},
    {12, 4, 5, 3, 60, 55, 40, -25, 100, 10, 3, "5:12a 4:12d 5:15d 3:35a"},
    {13, 3, 5, 4, 60, 55, 65, -25, 100, 10, 4, "5:22a 4:22d 4:15d"},
    {100, 8, 7, 5, 46, 41, -5, -25, 200, 20, 5, "5:21a 5:23d 5:25d 6:62a 5:103a 6:27d 6:27a 7:10d"},
    {101, 6, 7, 4, 55, 50, 70, -65, 200, 20, 4, "5:42d 7:81a 4:121a 3:84d 5:7d 4:24a"},
    {102, 7, 7, 4, 50, 45, 90, -40, 200, 20, 5, "7:4d 4:1a 4:41a 4:41d 5:24a 5:26d 5:64a"},
    {103, 7, 7, 4, 47, 42, -10, -45, 200, 20, 5, "7:6d 5:6a 6:10d 6:62a 5:24d 5:62d 4:101a"},
    {104, 6, 7, 3, 50, 45, 60, -90, 200, 20, 5, "7:22a 5:22d 3:62a 5:101a 4:85d 6:8d"},
    {105, 7, 7, 4, 46, 41, 40, -70, 200, 20, 5, "7:8d 6:25a 5:65a 5:65d 4:105a 5:143a 5:81a"},
    {106, 5, 7, 5, 53, 48, -5, -25, 300, 20, 5, "7:23a 5:24d 5:9d 7:64a 5:101a"},
    {107, 7, 7, 4, 41, 36, 120, -90, 300, 20, 5, "6:84d 5:1d 4:44a 7:142a 7:47d 7:81a 5:5d"},
    {108, 8, 7, 3, 50, 45, 0, -40, 300, 20, 4, "7:41a 4:43d 3:4d 5:83a 5:47d 4:127a 4:70d 3:69a"},
    {109, 8, 7, 3, 52, 47, 25, 0, 300, 20, 4, "7:2a 5:3d 5:5d 5:41a 4:82a 6:8d 3:28a 3:68a"},
    {110, 8, 7, 4, 45, 40, 70, -100, 300, 20, 5, "7:81a 5:41d 5:43d 6:85d 5:47d 4:46a 5:9d 5:125a"},
    {111, 8, 7, 4, 45, 40, 50, -100, 300, 20, 5, "6:43a 6:43d 7:81a 4:81d 5:87d 4:107a 4:165a 4:8d"},
    {112, 8, 7, 5, 45, 40, 20, -65, 300, 20, 3, "5:3d 7:42a 5:81a 6:45d 5:142a 6:27d 5:87a 5:31d"},
    {113, 8, 7, 4, 45, 40, 0, -100, 300, 20, 5, "5:102a 4:102d 5:84d 4:161a 5:144a 7:28d 5:47a 4:128a"},
    {114, 8, 7, 4, 50, 45, 0, -50, 300, 20, 5, "5:5a 5:6d 5:8d 7:44a 5:44d 5:82a 4:82d 4:121a"},
    {115, 7, 7, 4, 43, 38, 40, -80, 300, 20, 5, "5:22a 4:22d 4:4d 5:6d 7:85a 5:85d 4:143a"},
    {116, 7, 7, 3, 50, 45, -50, -50, 300, 20, 4, "5:23a 7:5d 5:7d 4:7a 5:23d 5:124a 3:67a"},
    {117, 8, 7, 3, 50, 45, 80, 0, 300, 20, 4, "4:21a 4:2d 4:4d 3:62a 5:44a 4:46d 5:28d 7:102a"},
    {118, 8, 7, 5, 40, 35, 60, -20, 300, 20, 5, "7:1a 6:4d 7:6d 6:81a 5:108a 6:66a 6:68d 5:70d"},
    {119, 8, 7, 4, 50, 45, 25, -110, 300, 20, 5, "5:61a 4:63d 6:45d 7:103a 4:144a 5:67d 4:67a 4:49d"},
    {120, 7, 7, 4, 45, 40, 0, -50, 300, 20, 5, "5:7d 4:7a 4:44a 6:25d 5:81a 7:125a 4:69d"},
    {121, 8, 7, 5, 47, 42, 0, -35, 300, 20, 3, "7:41a 6:27d 5:27a 6:23d 5:87a 5:101a 5:10d 5:25d"},
    {122, 8, 7, 4, 45, 40, -60, -86, 300, 20, 5, "7:125a 6:85d 6:85a 5:6d 6:69d 5:167a 4:44a 4:111d"},
    {123, 7, 7, 5, 50, 45, -10, -45, 300, 20, 5, "7:45a 6:27d 6:122a 5:62d 5:9d 5:45d 5:81a"},
    {124, 7, 7, 5, 45, 40, 45, -200, 300, 20, 4, "7:122a 6:85d 6:81a 5:83d 5:127d 6:185a 5:48d"},
    {125, 7, 7, 4, 45, 40, 10, -70, 300, 20, 4, "7:25a 6:25d 6:9d 6:64a 5:7d 5:121a 4:124d"},
    {126, 7, 7, 5, 43, 38, -50, -80, 300, 20, 4, "7:26a 7:27d 5:86a 5:143a 5:10d 5:127a 5:103d"},
    {127, 7, 7, 4, 50, 45, 90, -70, 300, 20, 5, "7:1d 6:101a 6:44d 4:1a 4:41a 5:64a 5:28d"},
    {128, 8, 7, 5, 45, 40, 35, -85, 300, 20, 5, "7:22a 7:23d 6:5d 6:82a 6:7d 5:67a 5:101d 6:141a"},
    {129, 8, 7, 5, 50, 45, 0, -70, 300, 20, 4, "7:65a 5:27d 5:50d 5:81a 6:5d 5:43d 5:81d 5:41a"},
    {130, 8, 7, 4, 50, 45, 40, -45, 300, 20, 5, "7:5d 4:29d 4:22a 5:45a 5:22d 6:81a 4:7d 4:5a"},
    {131, 7, 7, 4, 50, 45, 70, -70, 300, 20, 5, "7:23d 7:61a 6:7d 6:142a 5:65d 4:5a 4:102a"},
    {132, 8, 7, 3, 45, 40, 10, -85, 300, 20, 5, "7:6d 6:25a 6:65a 5:9d 6:102a 5:84d 4:161a 3:142d"},
    {133, 8, 7, 4, 45, 40, 110, -70, 300, 20, 5, "7:41a 5:5d 5:81a 4:3a 4:81d 4:84d 4:124a 4:141a"},
    {134, 8, 7, 4, 45, 40, 0, -80, 300, 20, 5, "7:48d 5:64a 5:106a 5:146a 5:70d 4:24d 4:6d 4:24a"},
    {135, 7, 7, 5, 45, 40, -110, -110, 300, 20, 5, "7:49d 6:47a 6:145a 6:11d 6:107a 5:107d 5:183a"},
    {136, 8, 7, 4, 45, 40, 60, -80, 300, 20, 4, "7:81a 6:63d 6:45d 5:141a 5:125a 4:6a 5:81d 5:7d"},
    {137, 8, 7, 4, 45, 40, 30, -85, 300, 20, 5, "7:44d 5:6d 6:81a 5:62d 5:124a 4:44a 4:108a 5:68d"},
    {138, 8, 7, 5, 40, 35, 110, -100, 300, 20, 5, "7:141a 6:64d 5:82a 5:82d 5:126d 5:8d 5:6d 5:25a"},
    {139, 7, 7, 4, 50, 45, 25, -60, 300, 20, 5, "7:24d 7:41a 6:42d 6:101a 5:29d 5:7d 4:87a"},
};


// Levels 14 to 18 and 140 to 179: the row, our layout, and the rows and columns the level spans.
struct LaterRow {
  // Unlike Row, this has no wheel, cells or gridwidth, because build_plans derives them from the
  // level number.
  int level, words, minlength, sizeofbox, sizeofletter, moveleftrigh, moveupdown, facts;
  // Rows and columns count from 1. Level 16, on a grid 10 wide, uses cells from 14 to 57, so its
  // rows are 2 to 6; its cells 32 and 57 give columns 2 to 7.
  int rows_min, rows_max, cols_min, cols_max;
  std::string_view layout;
};

constexpr LaterRow kLaterRows[] = {
    {14, 3, 4, 60, 55, 65, -25, 4, 2, 6, 1, 7, "5:14d 5:23a 4:51a"},
    {15, 5, 3, 60, 55, 60, -25, 4, 1, 6, 1, 7, "5:3d 5:43a 4:21a 3:2a 4:26d"},
    {16, 5, 3, 60, 55, 35, -25, 3, 2, 6, 2, 7, "4:24a 4:27d 5:53a 5:14d 3:32a"},
    {17, 5, 3, 60, 55, 0, -25, 3, 2, 6, 1, 9, "5:17d 5:15a 4:44a 4:15d 5:21a"},
    {18, 5, 3, 60, 55, 0, -25, 2, 1, 6, 2, 7, "5:23a 5:15d 4:42a 4:7d 3:55a"},
    {140, 8, 4, 45, 40, 55, -80, 4, 1, 9, 1, 10, "7:2d 5:61a 5:2a 5:45d 5:104a 5:88d 5:146a 4:90d"},
    {141, 7, 5, 45, 40, 30, -150, 5, 2, 11, 1, 10, "7:26d 7:104a 6:84d 6:45a 5:161a 5:28d 5:121d"},
    {142, 8, 4, 45, 40, 80, -80, 4, 1, 9, 1, 8, "7:81a 5:41d 5:43d 5:85d 5:7d 4:163a 4:24a 4:125a"},
    {143, 8, 5, 40, 35, 50, -90, 5, 1, 10, 1, 11, "7:51d 7:65a 6:6d 6:101a 5:49d 5:6a 6:62d 5:104d"},
    {144, 7, 5, 45, 40, 30, -20, 5, 1, 7, 1, 11, "7:10d 6:106a 6:28d 6:63a 6:3d 5:5d 6:21a"},
    {145, 7, 5, 50, 45, 90, -150, 5, 3, 9, 1, 9, "7:81a 6:66d 6:124a 5:162a 5:42d 5:41a 5:69d"},
    {146, 8, 3, 50, 45, 20, 10, 5, 1, 6, 1, 10, "7:22a 5:26d 4:24d 4:106a 4:8d 4:61a 3:68a 3:30d"},
    {147, 8, 5, 45, 40, -40, -100, 5, 1, 10, 2, 11, "7:4d 6:44a 6:122a 5:29d 5:87a 5:106d 5:11d 5:166a"},
    {148, 7, 6, 43, 38, 20, -105, 5, 1, 11, 1, 10, "7:101a 6:84d 6:7d 6:102d 6:65a 6:184a 6:50d"},
    {149, 7, 5, 45, 40, 100, -80, 5, 1, 9, 1, 9, "7:41a 7:1d 6:1a 6:3d 6:46d 5:85a 5:89d"},
    {150, 8, 4, 45, 40, 90, -85, 5, 1, 9, 1, 8, "7:1d 7:121a 6:24d 5:86d 5:162a 5:24a 4:81a 4:28d"},
    {151, 7, 4, 50, 45, 80, -60, 5, 1, 8, 1, 8, "7:2d 6:41a 6:44d 5:46d 5:104a 5:2a 4:48d"},
    {152, 7, 4, 45, 40, 70, -80, 5, 1, 10, 1, 9, "7:63a 6:25d 5:123a 5:47d 4:123d 4:9d 4:161a"},
    {153, 7, 4, 45, 40, 70, -70, 4, 1, 8, 1, 9, "7:43a 6:24d 6:49d 5:83a 5:145a 5:7d 4:121a"},
    {154, 7, 5, 45, 40, 30, -100, 5, 2, 10, 1, 11, "7:62d 7:102a 5:28d 5:47a 5:50d 5:104d 5:161a"},
    {155, 8, 5, 45, 40, 60, -80, 5, 1, 9, 1, 9, "7:6d 7:2a 6:84a 6:48d 6:121a 5:2d 5:84d 5:161a"},
    {156, 8, 4, 45, 40, 80, -140, 4, 3, 10, 1, 10, "7:41d 6:41a 5:101a 5:104d 5:163a 5:87d 4:45d 4:147a"},
    {157, 7, 4, 45, 40, 70, -80, 4, 1, 9, 1, 9, "7:5d 6:22a 6:63a 5:121a 5:3d 5:81d 5:105a"},
    {158, 8, 5, 45, 40, 90, -70, 5, 1, 8, 1, 9, "7:41a 7:1d 6:47d 6:142a 6:1a 6:43d 5:105a 5:29d"},
    {159, 7, 5, 45, 40, 45, -20, 5, 1, 7, 1, 10, "7:2a 7:5d 6:8d 6:85a 6:121a 6:30d 5:2d"},
    {160, 7, 4, 45, 40, 120, -80, 5, 1, 9, 1, 7, "7:41a 5:3d 5:81a 5:84d 5:5d 5:123a 4:161a"},
    {161, 7, 4, 50, 38, 50, -100, 5, 2, 8, 1, 9, "7:27d 6:23a 5:24d 5:61a 5:42d 4:106a 4:101a"},
    {162, 7, 4, 45, 40, 20, -65, 5, 1, 8, 2, 11, "7:7d 6:25a 6:82a 6:22d 5:127a 5:64d 4:122a"},
    {163, 8, 4, 45, 40, 50, -70, 5, 1, 8, 1, 10, "7:44a 6:29d 6:7d 5:45d 5:121a 5:62d 4:87a 4:5a"},
    {164, 8, 4, 50, 45, 20, -40, 5, 1, 7, 1, 9, "7:61a 5:42d 4:67d 4:6d 4:44d 4:126a 4:26a 4:101a"},
    {165, 8, 5, 41, 36, 45, -97, 5, 1, 11, 2, 11, "7:47d 6:162a 6:126a 5:51d 5:83a 5:3d 5:122d 5:22a"},
    {166, 8, 5, 42, 37, 20, -95, 4, 1, 11, 1, 11, "7:8d 7:102a 7:5a 6:103d 6:64a 6:141a 5:11d 5:203a"},
    {167, 7, 5, 45, 40, 50, -220, 4, 4, 11, 1, 10, "7:84a 7:67d 7:163a 5:103d 6:89d 5:121a 5:121d"},
    {168, 8, 4, 45, 40, 50, -85, 4, 1, 9, 1, 10, "7:46d 6:82a 6:161a 5:46a 5:122a 5:3d 4:22a 4:9d"},
    {169, 8, 4, 45, 40, 40, -70, 5, 1, 8, 1, 10, "7:27d 7:101a 5:66a 5:9d 5:143a 5:24d 5:61d 4:22a"},
    {170, 7, 6, 45, 40, 0, -70, 5, 1, 8, 3, 11, "7:26d 6:123a 6:26a 6:11d 6:86a 6:28d 6:24d"},
    {171, 7, 4, 45, 40, 80, -120, 5, 2, 9, 1, 9, "7:121a 7:45d 6:162a 5:85a 4:27d 4:45a 4:63d"},
    {172, 8, 3, 45, 40, 0, -85, 5, 1, 10, 1, 9, "7:141a 6:66d 6:104a 6:62a 5:29d 5:3d 5:23a 3:144d"},
    {173, 8, 5, 45, 40, 50, -70, 4, 1, 8, 1, 10, "7:23d 6:61a 6:5d 6:105a 6:4a 6:41d 6:50d 5:141a"},
    {174, 8, 4, 45, 40, 40, -140, 4, 2, 10, 1, 10, "7:24d 7:84a 6:44a 6:86d 5:183a 5:88d 4:121a 4:62d"},
    {175, 7, 5, 45, 40, 80, -85, 5, 1, 10, 1, 9, "7:25d 6:22a 5:141a 5:101d 5:105a 5:61a 5:2d"},
    {176, 8, 4, 45, 40, 0, -90, 5, 1, 10, 1, 9, "7:3d 6:42a 6:81a 6:61d 6:85d 5:165a 5:125a 4:182a"},
    {177, 7, 4, 45, 40, 40, -100, 5, 1, 9, 2, 10, "7:104a 6:4d 6:68d 6:24a 5:166a 5:62a 4:110d"},
    {178, 8, 4, 45, 40, 40, -105, 5, 1, 10, 1, 10, "7:2d 6:41a 5:86d 5:166a 5:86a 6:122a 4:4d 4:123d"},
    {179, 8, 4, 45, 40, 0, -105, 5, 1, 10, 1, 10, "7:82a 7:24d 5:82d 6:87d 5:6d 5:6a 4:184a 4:41a"},
};

struct LaterBlock {
  int first, last;
  int max_fact_chars;
  int crossings_min, crossings_max;
  int across_min, across_max, down_min, down_max;
  double x_min, x_max, y_min, y_max;
  int highest_cell;   // the highest cell number the block's levels use (0: not fixed)
};

// For levels 160 to 169 the 0 to 14 across and down sets no real limit, since none of them has
// more than 8 words. The 0 that ends the first two blocks makes highest_cell_fault pass their
// levels without looking at the layout.
constexpr LaterBlock kLaterBlocks[] = {
    {14, 18, 20, 2, 5, 2, 3, 1, 2, 24.55, 617.88, 45.0, 438.33, 0},
    {140, 149, 26, 6, 9, 3, 5, 3, 5, 28.4, 604.9, 12.5, 533.9, 0},
    {150, 159, 27, 7, 10, 3, 5, 3, 4, 48.4, 593.4, 27.5, 527.5, 184},
    {160, 169, 28, 7, 9, 0, 14, 0, 14, 37.2, 583.4, 26.0, 534.7, 207},
    {170, 179, 27, 7, 10, 3, 5, 3, 4, 18.4, 563.4, 7.5, 522.5, 187},
};

// What each block of levels shares.
struct Block {
  int first, last;
  int max_fact_chars;
  // Crossings are cells shared by two words, and used counts the different cells covered. Level 10
  // has 5 + 4 + 4 = 13 letters and 2 crossings, so it uses 11 cells.
  int crossings_min, crossings_max, used_min, used_max;
  Extent extent;
  bool headword_not_word1;
};

// The 0 to 300 in the last two blocks puts no limit on used cells, since their levels have 300
// cells. The inner braces fill Extent by position: rows, columns, x and y, each as minimum then
// maximum.
constexpr Block kBlocks[] = {
    {1, 13, 27, 1, 3, 5, 14, {2, 6, 1, 7, 84, 545, 111, 441}, false},
    {100, 107, 30, 5, 10, 22, 35, {1, 10, 1, 12, 9, 622, 8, 485}, false},
    {108, 115, 23, 6, 10, 27, 36, {1, 10, 1, 11, 18.4, 626.0, 12.5, 507.5}, false},
    {116, 123, 25, 6, 10, 27, 39, {1, 10, 1, 12, 10.5, 616.0, 26.5, 521.5}, false},
    {124, 131, 27, 7, 9, 0, 300, {1, 11, 1, 12, 20.5, 626, 12.5, 537.5}, true},
    {132, 139, 24, 7, 9, 0, 300, {1, 11, 1, 12, 8, 596, 2, 523}, true},
};

using RK = RelationKind;
using WK = WordKind;

// Facts stated level by level: exact counts, doubled tiles, relations, shared first cells and glossary shape.
void add_level_facts(LevelPlan& p) {
  // Turns a range taken from the block into one figure by setting both ends. A 0 leaves that range
  // alone: for level 104, exact(5, 0) fixes 5 crossings and keeps the block's 22 to 35 used cells.
  // This is why build_plans copies the block first.
  auto exact = [&](int crossings, int used) {
    if (crossings) p.crossings_min = p.crossings_max = crossings;
    if (used) p.used_min = p.used_max = used;
  };
  // Where a level's facts are glossary lines alone, its entries agree with the row's facts figure:
  // one line for each entry plus its own count, which lies between the second and third numbers.
  // Two of these entries take 4 to 6 lines, and the rows that use them have 5.
  const GlossEntry any1or2{-1, 1, 2};
  switch (p.level) {
    case 1:
      // Two words of 3 letters share one cell: 3 + 3 - 1 = 5 used cells.
      exact(1, 5);
      p.distinct_letters = 3;
      p.wheel_spells_word1 = true;
      // A cell where an across word and a down word both begin, here "3:23a" and "3:23d". The list
      // repeats what the layout says, so the two must change together.
      p.shared_first_cells = {23};
      p.glossary = {{2, 2, 2}};
      break;
    case 10:
      exact(2, 11);
      // The wheel has 5 tiles but 4 different letters, so one letter stands on two tiles.
      p.distinct_letters = 4;
      p.doubled = {{0, 0, -1}};
      p.glossary = {{1, 3, 3}};
      break;
    case 11:
      exact(3, 14);
      p.distinct_letters = 4;
      p.doubled = {{0, 0, -1}};
      p.glossary = {{1, 2, 2, WK::ProperName}};
      break;
    case 12:
      exact(3, 14);
      p.distinct_letters = 5;
      p.shared_first_cells = {12};
      p.glossary = {{2, 2, 2}};
      break;
    case 13:
      exact(2, 11);
      p.distinct_letters = 5;
      p.shared_first_cells = {22};
      p.glossary = {{2, 3, 3}};
      break;
    case 100:
      exact(10, 35);
      p.distinct_letters = 6;
      p.doubled = {{4, 6, 6}};
      p.shared_first_cells = {27};
      p.glossary = {{-1, 4, 4, WK::ProperName}};
      break;
    case 101:
      // The layout has 28 letters; with 22 used cells that makes 6 crossings, inside the block's 5
      // to 10.
      exact(0, 22);
      p.distinct_letters = 6;
      p.doubled = {{2, 3, 2}};
      p.glossary = {{-1, 1, 1}, {-1, 1, 1}};
      break;
    case 102:
      p.distinct_letters = 7;
      p.shared_first_cells = {41};
      p.glossary = {any1or2, any1or2};
      break;
    case 103:
      p.distinct_letters = 7;
      p.shared_first_cells = {6, 62};
      // Head, Tail and End relations name the shorter word first: here word 3 has 6 letters and
      // word 1 has 7. A new layout must keep the lengths in that order.
      p.relations = {{RK::Tail, 3, 1}};
      p.glossary = {any1or2, any1or2};
      break;
    case 104:
      exact(5, 0);
      p.distinct_letters = 6;
      p.doubled = {{5, 6, 1}};
      p.shared_first_cells = {22};
      p.glossary = {{-1, 4, 4}};
      break;
    case 105:
      p.distinct_letters = 7;
      p.shared_first_cells = {65};
      p.relations = {{RK::Head, 3, 1}, {RK::End, 6, 1}};
      p.glossary = {any1or2, any1or2};
      break;
    case 106:
      exact(5, 0);
      p.distinct_letters = 6;
      p.doubled = {{1, 2, 4}};
      p.glossary = {any1or2, any1or2};
      break;
    case 107:
      p.distinct_letters = 7;
      // Words that are anagrams must have equal lengths; words 4, 5 and 6 have 7 letters each.
      // Tying both 5 and 6 to word 4 also ties them to each other.
      p.relations = {{RK::Anagram, 4, 5}, {RK::Anagram, 4, 6}};
      p.glossary = {any1or2, any1or2};
      break;
    case 108:
    case 109:
      p.distinct_letters = 5;
      p.glossary = {{-1, 1, 4}, {-1, 1, 4}};
      break;
    case 110:
      p.distinct_letters = 6;
      p.glossary = {{-1, 4, 4}};
      break;
    case 111:
      p.distinct_letters = 7;
      p.shared_first_cells = {43, 81};
      p.glossary = {{-1, 1, 4}, {-1, 1, 4}};
      break;
    case 112:
      p.distinct_letters = 7;
      p.glossary = {{-1, 2, 2}};
      break;
    case 113:
      p.distinct_letters = 7;
      p.shared_first_cells = {102};
      p.glossary = {{-1, 1, 4}, {-1, 1, 4}};
      break;
    case 114:
      p.distinct_letters = 6;
      p.shared_first_cells = {44, 82};
      p.glossary = {{-1, 1, 4}, {-1, 1, 4}};
      break;
    case 115:
      p.distinct_letters = 7;
      p.shared_first_cells = {22, 85};
      p.glossary = {{-1, 1, 4}, {-1, 1, 4}};
      break;
    case 116:
      exact(6, 0);
      p.distinct_letters = 6;
      p.doubled = {{1, 5, 4}};
      p.shared_first_cells = {7, 23};
      p.glossary = {{4, 1, 1, WK::Noun}, {1, 1, 1, WK::Noun}};
      break;
    case 117:
      p.distinct_letters = 6;
      p.doubled = {{2, 3, 6}};
      p.relations = {{RK::Tail, 4, 1}};
      p.glossary = {{1, 1, 1, WK::Noun}, {0, 1, 1, WK::Noun}};
      break;
    case 118:
      p.distinct_letters = 7;
      p.relations = {{RK::Head, 5, 3}, {RK::Anagram, 1, 3}, {RK::Anagram, 2, 6}};
      p.glossary = {{2, 2, 2, WK::Noun}, {8, 1, 1, WK::Noun}};
      p.leftover_word9 = true;
      break;
    case 119:
      exact(10, 0);
      p.distinct_letters = 5;
      // Two letters stand on two tiles each, so the 7 tiles hold 7 - 2 = 5 different letters.
      p.doubled = {{1, 7, 5}, {3, 4, 4}};
      p.shared_first_cells = {67};
      p.relations = {{RK::Tail, 1, 3}, {RK::Anagram, 7, 8}};
      p.glossary = {{7, 2, 2, WK::Noun}, {6, 1, 1, WK::Noun}};
      break;
    case 120:
      exact(6, 0);
      p.distinct_letters = 7;
      p.shared_first_cells = {7};
      p.relations = {{RK::Tail, 2, 5}};
      p.glossary = {{2, 1, 1, WK::Noun}, {6, 2, 2, WK::Adjective}};
      break;
    case 121:
      p.distinct_letters = 7;
      p.shared_first_cells = {27};
      p.relations = {{RK::Anagram, 2, 4}, {RK::Anagram, 6, 8}};
      p.glossary = {{7, 2, 2, WK::Noun}};
      break;
    case 122:
      p.distinct_letters = 6;
      p.doubled = {{6, 7, 7}};
      p.shared_first_cells = {85};
      p.relations = {{RK::Anagram, 2, 3}, {RK::Anagram, 4, 6}};
      p.glossary = {{3, 1, 1, WK::Noun}, {7, 2, 2, WK::Noun}};
      break;
    case 123:
      p.distinct_letters = 7;
      p.shared_first_cells = {45};
      p.relations = {{RK::Anagram, 5, 7}};
      p.glossary = {{7, 2, 2, WK::Noun}, {2, 1, 1, WK::Noun}};
      break;
    case 124:
      p.distinct_letters = 6;
      p.doubled = {{0, 0, 5}};
      p.glossary = {{-1, 3, 3, WK::Noun}};
      break;
    case 125:
      p.distinct_letters = 7;
      p.shared_first_cells = {25};
      p.glossary = {{-1, 3, 3, WK::Noun}};
      break;
    case 126:
      p.distinct_letters = 7;
      p.glossary = {{-1, 3, 3, WK::Noun}};
      break;
    case 127:
      p.distinct_letters = 7;
      p.shared_first_cells = {1};
      p.glossary = {{-1, 1, 1, WK::Noun}, {-1, 2, 2, WK::Noun}};
      break;
    case 128:
      p.distinct_letters = 7;
      p.glossary = {{-1, 1, 1, WK::Noun}, {-1, 2, 2, WK::Noun}};
      break;
    case 129:
      p.distinct_letters = 7;
      p.shared_first_cells = {81};
      // No glossary entries are set here, so the style alone tells what kind of facts the level
      // has; level 131 is set up the same way.
      p.style = FactStyle::Promotion;
      break;
    case 130:
      p.distinct_letters = 7;
      p.shared_first_cells = {5, 22};
      p.glossary = {{-1, 2, 2, WK::Noun}, {-1, 1, 1, WK::Noun}};
      break;
    case 131:
      p.distinct_letters = 6;
      p.doubled = {{0, 0, 4}};
      p.style = FactStyle::Review;
      break;
    case 132:
      p.distinct_letters = 7;
      p.relations = {{RK::Tail, 4, 3}};
      p.glossary = {any1or2, any1or2};
      break;
    case 133:
      p.distinct_letters = 7;
      p.shared_first_cells = {81};
      p.style = FactStyle::GlossaryThenDownloads;
      p.glossary = {{-1, 2, 2}};
      break;
    case 134:
      exact(9, 0);
      p.distinct_letters = 7;
      p.shared_first_cells = {24};
      p.relations = {{RK::Tail, 8, 4}};
      p.glossary = {any1or2, any1or2};
      break;
    case 135:
      p.distinct_letters = 7;
      p.shared_first_cells = {107};
      p.glossary = {any1or2, any1or2};
      break;
    case 136:
      exact(9, 0);
      p.distinct_letters = 6;
      p.doubled = {{1, 5, 6}};
      p.shared_first_cells = {81};
      p.glossary = {{-1, 3, 3}};
      break;
    case 137:
      p.distinct_letters = 6;
      p.doubled = {{2, 7, 4}};
      p.shared_first_cells = {44};
      p.glossary = {any1or2, any1or2};
      break;
    case 138:
      p.distinct_letters = 7;
      p.shared_first_cells = {82};
      p.glossary = {any1or2, any1or2};
      break;
    case 139:
      exact(7, 0);
      p.distinct_letters = 6;
      p.doubled = {{1, 2, 6}};
      p.relations = {{RK::Tail, 3, 2}, {RK::Tail, 7, 5}, {RK::Anagram, 1, 2}};
      p.glossary = {any1or2, any1or2};
      break;
    default:
      break;
  }
  // Block has no across or down limits, so they are set here. With both capped at 4, a level of 8
  // words must split 4 and 4, and one of 7 words must have 3 one way and 4 the other.
  if (p.level >= 116 && p.level <= 123) {
    p.across_min = p.down_min = 3;
    p.across_max = p.down_max = 4;
  }
}


// The later levels: which words use every letter, repeated letters, glossary shape and special lines.
void add_later_facts(LevelPlan& p) {
  // These values hold for each later level unless its case below replaces them, so they must be
  // set before the switch.
  p.own_cell = true;
  p.shared_first_fixed = false;
  p.extent_exact = true;
  p.repeats_fixed = true;
  // The words named here must be as long as the wheel. Level 16 is the one later level whose word
  // 1 is shorter, with 4 letters against 5 tiles, so its case names words 3 and 4 instead.
  p.full_words = {1};
  // Both helpers record one letter on two tiles, so distinct_letters comes out one below the
  // wheel. They differ in the last number of the doubled entry, and only this one sets
  // twice_words, which an empty list leaves empty.
  auto doubled = [&](std::vector<int> twice_words) {
    p.repeats = {2};
    p.doubled = {{0, 0, 0}};
    p.twice_words = std::move(twice_words);
  };
  auto every_twice = [&] {
    p.repeats = {2};
    p.doubled = {{0, 0, -1}};
  };
  const int n = p.level;
  if (n >= 150 && n <= 159) p.wheel_backwards = p.wheel_contains = true;
  // No upper bound is needed, because kLaterRows ends at level 179.
  if (n >= 170) p.wheel_backwards = true;
  // The level whose highest used cell is its block's highest.
  p.reaches_highest_cell = n == 154 || n == 166 || n == 179;
  switch (n) {
    case 14:
      p.full_words = {1, 2};
      p.glossary = {{2, 3, 3}};
      break;
    case 15:
      p.full_words = {1, 2};
      p.glossary = {{1, 3, 3}};
      break;
    case 16:
      p.full_words = {3, 4};
      p.glossary = {{4, 2, 2}};
      break;
    case 17:
      p.full_words = {1, 2, 5};
      every_twice();
      p.glossary = {{4, 2, 2, WK::ProperName}};
      break;
    case 18:
      p.full_words = {1, 2};
      p.glossary = {{1, 1, 1}};
      break;
    case 140: doubled({}); p.glossary = {{5, 3, 3}}; break;
    case 141: p.full_words = {1, 2}; p.glossary = {{1, 1, 1, WK::Free}, {6, 2, 2}}; break;
    case 142: p.glossary = {{2, 1, 1, WK::Free}, {7, 1, 1}}; break;
    case 143: p.full_words = {1, 2}; p.glossary = {{2, 1, 1}, {1, 2, 2}}; break;
    case 144: p.glossary = {{5, 4, 4, WK::ProperName}}; break;
    case 145: doubled({}); p.glossary = {{7, 1, 1, WK::Thing}, {6, 2, 2}}; break;
    case 146: p.glossary = {{3, 1, 1}, {7, 2, 2}}; break;
    case 147: p.glossary = {{2, 2, 2}, {6, 1, 1}}; break;
    case 148: doubled({}); p.glossary = {{2, 2, 2}, {-2, 1, 1}}; break;
    // One letter stands on three tiles, which leaves 7 - (3 - 1) = 5 different letters.
    case 149: p.full_words = {1, 2}; p.repeats = {3}; p.glossary = {{4, 1, 1}, {6, 2, 2}}; break;
    case 150: p.full_words = {1, 2}; doubled({1, 2, 3, 4, 7}); p.glossary = {{5, 1, 1, WK::Noun}, {4, 2, 2, WK::Adjective}}; break;
    case 151: p.glossary = {{7, 1, 1, WK::Noun}, {3, 2, 2, WK::Adjective}}; break;
    case 152: p.glossary = {{5, 1, 1, WK::Noun}, {1, 2, 2, WK::Noun}}; break;
    case 153: p.glossary = {{3, 3, 3, WK::Noun}}; break;
    case 154: p.full_words = {1, 2}; every_twice(); p.glossary = {{3, 2, 2, WK::Noun}, {5, 1, 1, WK::Noun}}; break;
    case 155: p.full_words = {1, 2}; p.glossary = {{3, 1, 1, WK::Noun}, {4, 2, 2, WK::Noun}}; break;
    case 156: p.glossary = {{6, 1, 1, WK::Noun}, {4, 1, 1, WK::Noun}}; break;
    case 157: p.glossary = {{6, 3, 3, WK::Noun}}; break;
    case 158: p.full_words = {1, 2}; every_twice(); p.glossary = {{5, 1, 1, WK::Noun}, {3, 2, 2, WK::Noun}}; break;
    case 159: p.full_words = {1, 2}; p.glossary = {{6, 2, 2, WK::Noun}, {5, 1, 1, WK::Noun}}; break;
    case 160: doubled({}); p.glossary = {{1, 1, 1, WK::Noun}, {5, 2, 2, WK::Noun}}; break;
    case 161: p.glossary = {{6, 1, 1, WK::Adverb}, {1, 2, 2, WK::Noun}}; break;
    case 162: p.style = FactStyle::GlossaryThenRemark; p.glossary = {{4, 1, 1, WK::Free}}; break;
    case 163: p.glossary = {{5, 1, 1, WK::Noun}, {1, 2, 2, WK::Adverb}}; break;
    case 164: p.glossary = {{1, 1, 1, WK::Adjective}, {3, 2, 2, WK::Noun}}; break;
    case 165: p.glossary = {{3, 2, 2, WK::Noun}, {6, 1, 1, WK::Noun}}; break;
    case 166: p.full_words = {1, 2, 3}; p.glossary = {{8, 1, 1, WK::Noun}, {7, 1, 1, WK::ProperName}}; break;
    // Two letters stand on two tiles each: 7 - 1 - 1 = 5 different letters.
    case 167: p.full_words = {1, 2, 3}; p.repeats = {2, 2}; p.glossary = {{1, 1, 1, WK::Noun}, {4, 1, 1, WK::Noun}}; break;
    case 168: doubled({}); p.glossary = {{5, 3, 3, WK::Noun}}; break;
    case 169: p.full_words = {1, 2}; doubled({}); p.glossary = {{4, 1, 1, WK::Noun}, {8, 2, 2, WK::Noun}}; break;
    case 170: p.glossary = {{4, 1, 1, WK::Adverb}, {2, 2, 2, WK::Noun, true}}; break;
    case 171:
      p.full_words = {1, 2};
      doubled({});
      p.glossary = {{3, 1, 1, WK::Noun}, {7, 1, 1, WK::Noun, false, {7, 4, 5}}};
      break;
    case 172: doubled({}); p.glossary = {{6, 4, 4, WK::Noun}}; break;
    case 173: doubled({}); p.glossary = {{8, 1, 1, WK::Noun}, {2, 1, 1, WK::Noun}}; break;
    case 174: p.full_words = {1, 2}; doubled({}); p.glossary = {{6, 3, 3, WK::Noun}}; break;
    case 175: p.glossary = {{7, 1, 1, WK::Adjective}, {3, 2, 2, WK::Noun}}; break;
    case 176: p.glossary = {{8, 2, 2, WK::Noun}, {1, 1, 1, WK::Noun}}; break;
    // The two glossary entries account for 4 of the row's 5 facts, which leaves one line. This is
    // the only case that sets phrase_word.
    case 177: p.style = FactStyle::GlossaryThenPhrase; p.phrase_word = 4; p.glossary = {{7, 1, 1, WK::Noun}, {6, 1, 1, WK::Adverb}}; break;
    case 178: doubled({}); p.glossary = {{8, 1, 1, WK::Noun}, {3, 2, 2, WK::Adjective}}; break;
    case 179: p.full_words = {1, 2}; doubled({}); p.glossary = {{5, 1, 1, WK::Noun}, {6, 2, 2, WK::Thing}}; break;
    default: break;
  }
  // The longest fact line: where the widest lines of a block stand, the others stay below them.
  switch (n) {
    // The block's max_fact_chars is 20 as well, so the longest line of these two levels must have
    // exactly 20 characters.
    case 15: case 17: p.longest_min = 20; break;
    case 14: case 16: case 18: p.max_fact_chars = 19; break;
    case 148: p.longest_min = 26; break;
    case 164: p.longest_min = 28; break;
    case 177: p.longest_min = 27; break;
    default:
      // Levels 148, 164 and 177 have cases above and so keep their block's full limit. Levels 150
      // to 159 meet none of the tests here and keep the block's 27.
      if (n >= 140 && n <= 149) p.max_fact_chars = 25;
      if (n >= 160 && n <= 169) p.max_fact_chars = 27;
      // The comma joins the two assignments into one statement, so the if governs both; with a
      // semicolon, longest_min would also be set for levels 140 to 169 that get here.
      if (n >= 170) p.max_fact_chars = 26, p.longest_min = 17;
      break;
  }
  // Narrows the block's 2 to 5 crossings to one figure for each level. Level 14 has 3 words, 2
  // across and 1 down; the others have 5, 3 across and 2 down. Level 16 crosses at cells 24, 27,
  // 34, 54 and 57, hence its 5.
  if (n >= 14 && n <= 18) {
    p.across_min = p.across_max = n == 14 ? 2 : 3;
    p.down_min = p.down_max = n == 14 ? 1 : 2;
    p.crossings_min = p.crossings_max = n == 14 ? 2 : (n == 16 || n == 17) ? 5 : 4;
  }
  // Comes after the switch because the cases fill repeats. A letter on r tiles takes r - 1 from
  // the count; with no repeats the result is the wheel size.
  int distinct = p.wheel;
  for (int r : p.repeats) distinct -= r - 1;
  p.distinct_letters = distinct;
}

// The figures of a row, common to every hand-laid level.
LevelPlan row_plan(const Row& r) {
  // The braces give the members their default values, so figures that a row does not carry start
  // from a known state.
  LevelPlan p{};
  p.level = r.level;
  p.words = r.words;
  p.wheel = r.wheel;
  p.minlength = r.minlength;
  p.sizeofbox = r.sizeofbox;
  p.sizeofletter = r.sizeofletter;
  p.moveleftrigh = r.moveleftrigh;
  p.moveupdown = r.moveupdown;
  p.cells = r.cells;
  p.gridwidth = r.gridwidth;
  p.facts = r.facts;
  // The layout views a string literal, which lives as long as the program, so the plan can outlast
  // the temporary Row made for a later level.
  p.layout = r.layout;
  return p;
}

// Each plan is built in three steps: the row's figures, the limits of its block, then the level's
// own facts. The order matters, because the facts functions overwrite some block limits, and
// add_later_facts reads the wheel size that the row supplied.
std::vector<LevelPlan> build_plans() {
  std::vector<LevelPlan> plans;
  for (const Row& r : kRows) {
    LevelPlan p = row_plan(r);
    // The loop does not stop at a match, so if two ranges overlapped the later block would win; a
    // level outside them all would keep the defaults.
    for (const Block& b : kBlocks) {
      if (r.level < b.first || r.level > b.last) continue;
      p.max_fact_chars = b.max_fact_chars;
      p.crossings_min = b.crossings_min;
      p.crossings_max = b.crossings_max;
      p.used_min = b.used_min;
      p.used_max = b.used_max;
      p.extent = b.extent;
      p.headword_not_word1 = b.headword_not_word1;
    }
    add_level_facts(p);
    plans.push_back(std::move(p));
  }
  for (const LaterRow& r : kLaterRows) {
    // Later rows come in two sizes: up to level 18 a wheel of 5 and a grid of 100 cells, 10 wide;
    // from level 140 a wheel of 7 and 300 cells, 20 wide.
    const bool small = r.level <= 18;
    LevelPlan p = row_plan({r.level, r.words, small ? 5 : 7, r.minlength, r.sizeofbox, r.sizeofletter, r.moveleftrigh,
                            r.moveupdown, small ? 100 : 300, small ? 10 : 20, r.facts, r.layout});
    // From 0 to the whole grid means no limit on used cells; neither LaterRow nor LaterBlock
    // carries such a range.
    p.used_min = 0;
    p.used_max = p.cells;
    for (const LaterBlock& b : kLaterBlocks) {
      if (r.level < b.first || r.level > b.last) continue;
      p.max_fact_chars = b.max_fact_chars;
      p.crossings_min = b.crossings_min;
      p.crossings_max = b.crossings_max;
      p.across_min = b.across_min;
      p.across_max = b.across_max;
      p.down_min = b.down_min;
      p.down_max = b.down_max;
      p.extent = {r.rows_min, r.rows_max, r.cols_min, r.cols_max, b.x_min, b.x_max, b.y_min, b.y_max};
      p.highest_cell = b.highest_cell;
    }
    add_later_facts(p);
    plans.push_back(std::move(p));
  }
  // Without the sort, levels 14 to 18 would stand after level 139, because the plans of kRows are
  // added first.
  std::sort(plans.begin(), plans.end(), [](const LevelPlan& a, const LevelPlan& b) { return a.level < b.level; });
  return plans;
}

}  // namespace

// The plans are built on the first call and kept to the end of the program; the language runs this
// initialiser once even if several threads arrive together. The vector is const, so pointers
// handed out by level_plan stay valid.
const std::vector<LevelPlan>& level_plans() {
  static const std::vector<LevelPlan> plans = build_plans();
  return plans;
}

// Searches by number alone and knows nothing of categories: level 12 of another category would get
// this plan too, so a caller must test the category itself. Numbers without a row, such as 2 or
// 50, give null.
const LevelPlan* level_plan(int level) {
  for (const auto& p : level_plans())
    if (p.level == level) return &p;
  return nullptr;
}

// Tests the plan's own layout against its highest_cell and returns text only where they disagree.
// A word ends length - 1 steps after its first cell, and a down word steps by gridwidth: in level
// 154, "7:64d" ends at 64 + 6 * 20 = 184, which is both the block's limit and the cell that this
// level has to reach.
std::optional<std::string> highest_cell_fault(const LevelPlan& plan) {
  if (plan.highest_cell <= 0) return std::nullopt;
  int top = 0;
  for (const PlannedWord& w : plan.planned_words())
    top = std::max(top, w.first_cell + (w.length - 1) * (w.across ? 1 : plan.gridwidth));
  // With this case out of the way, top is at most the limit, so the next test can only find a
  // level that falls short of it.
  if (top > plan.highest_cell)
    return "cell " + std::to_string(top) + " is used; no cell beyond " + std::to_string(plan.highest_cell) + " may be";
  if (plan.reaches_highest_cell && top != plan.highest_cell)
    return "the highest cell used is " + std::to_string(top) + "; this level reaches " +
           std::to_string(plan.highest_cell);
  return std::nullopt;
}

// The ranges include both ends and repeat the level numbers of kRows and kLaterRows, so a row
// added there needs a change here. Categories other than 1 have no fixed levels.
bool in_fixed_range(int category, int level) {
  return category == 1 && (level == 1 || (level >= 10 && level <= 18) || (level >= 100 && level <= 179));
}

}  // namespace zelvora::levels
