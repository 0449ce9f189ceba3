// The kill test's player: plays and solves levels through the real touch path until it is killed.
#pragma once

#include <filesystem>
#include <iosfwd>

namespace zelvora::reliability {

struct PlayerOptions {
  std::filesystem::path documents;
  long steps = 200000;    // a bound for a player nobody kills
  // A planted fault for the suite's own test: the balance rewritten in place, without the temporary file.
  bool plantTornSave = false;
  // Another: the music switched off on disk though the game never saved it, as a write out of order would leave
  // it (a file no reward depends on, so that only the order check can see it).
  bool plantAhead = false;
  // Another: at its first solve the player puts every save file back as it was before the step (a solve that
  // never reached the disk) and kills itself.
  bool plantLoseSolve = false;
};

// Prints "started SCENE" once start-up has routed, then a line for each level solved, and "solving" before
// each step that may solve one. Returns 0 when every
// category is solved or the steps run out, 3 when it finds no way on from a scene.
int play(const PlayerOptions& options, std::ostream& out);

}  // namespace zelvora::reliability
