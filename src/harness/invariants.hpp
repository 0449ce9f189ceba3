// What must hold of a documents folder at any moment, whatever the player did or however the app stopped.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zelvora::invariants {

struct Check {
  std::filesystem::path documents;
  // The levels folder, to count the words of the level in play; empty: the found-word flags go unchecked.
  std::filesystem::path levels;
  // The board is up: its level is the chosen category's current one, and the flags belong to it.
  bool boardInPlay = false;
  // Start-up has run on this folder: every save file is there.
  bool started = false;
};

// Every broken rule, as a line a person can read: each save file a whole number in its range, each
// category's current level at most its completed one + 1, no found-word flag beyond the level's words,
// and every JSON file whole. A missing file is named only once start-up has run.
std::vector<std::string> check(const Check& c);

}  // namespace zelvora::invariants
