// Scripts for the harness: one command a line, so that a person can replay any run from the command line.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <variant>
#include <vector>

#include "harness/harness.hpp"

namespace zelvora {

// Exit codes of a script run.
inline constexpr int kScriptPassed = 0;
inline constexpr int kScriptFailed = 1;  // an expectation did not hold
inline constexpr int kScriptError = 2;   // the script is wrong, or a file could not be written

// wait MS | down X Y | move X Y | up X Y | tap X Y | drag X1 Y1 X2 Y2 ... | key back|menu|volumeup|volumedown
// shot FILE.png | tree FILE.json | scene | expect-scene NAME; `#` starts a comment, blank lines are skipped.
struct ScriptCommand {
  int line = 0;
  std::string name;
  std::vector<double> numbers;
  std::string word;  // a file name, a key or a scene name
};

struct ScriptProblem {
  int line = 0;
  std::string message;
};

// The whole script, or the first problem in it.
std::variant<std::vector<ScriptCommand>, ScriptProblem> parseScript(std::istream& in);

struct ScriptRun {
  std::string name;              // how messages name the script (its file name)
  std::filesystem::path base;    // relative output files are written here; empty: the working folder
  std::ostream* out = nullptr;   // `scene` prints here
  std::ostream* err = nullptr;   // problems and failures
};

// Checks the whole script first, then runs it; returns one of the exit codes above.
int runScript(Harness& harness, std::istream& in, const ScriptRun& run);
int runScriptFile(Harness& harness, const std::filesystem::path& file, ScriptRun run);

}  // namespace zelvora
