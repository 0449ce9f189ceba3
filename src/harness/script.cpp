// The script runner: checks every line first, then replays the commands through the harness.
#include "harness/script.hpp"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace zelvora {

namespace {

// Reads a script of one command per line and plays it on the harness. parseScript splits each line
// into words and checks it against the command table, and the first bad line stops it, so a script
// with a mistake touches nothing in the app. runScript then carries out the parsed commands in
// order and relies on those checks when it uses their numbers and words without testing them
// again. The result tells a script that is wrong or cannot write its output from one whose
// expectation failed.
enum class Args { None, Point, Points, Ms, Word };

struct Spec {
  const char* name;
  Args args;
  const char* usage;
};

// A new row also needs a branch in runScript, whose chain has no final else: without one the
// command would parse, do nothing and pass.
constexpr Spec kCommands[] = {
    {"wait", Args::Ms, "wait MS"},
    {"down", Args::Point, "down X Y"},
    {"move", Args::Point, "move X Y"},
    {"up", Args::Point, "up X Y"},
    {"tap", Args::Point, "tap X Y"},
    {"drag", Args::Points, "drag X1 Y1 X2 Y2 ..."},
    {"key", Args::Word, "key back|menu|volumeup|volumedown"},
    {"shot", Args::Word, "shot FILE.png"},
    {"tree", Args::Word, "tree FILE.json"},
    {"scene", Args::None, "scene"},
    {"expect-scene", Args::Word, "expect-scene NAME"},
};

const Spec* findSpec(const std::string& name) {
  for (const Spec& s : kCommands)
    if (name == s.name) return &s;
  return nullptr;
}

// The whole word must be a finite number: "12px" stops short of the end and is refused, and so are
// "inf" and "nan", which from_chars itself accepts.
std::optional<double> number(const std::string& word) {
  double v = 0;
  const char* end = word.data() + word.size();
  auto [p, ec] = std::from_chars(word.data(), end, v);
  if (ec != std::errc() || p != end || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Words of a line up to a `#` that starts a word.
std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string w; in >> w;) {
    // A # inside a word is kept: "shot a#1.png" names a file, while in "tap 5 5 # start" the rest
    // is dropped.
    if (w[0] == '#') break;
    out.push_back(w);
  }
  return out;
}

// Gives the command, or the text of what is wrong with it. The line must hold at least one word,
// which parseScript ensures by skipping blank ones.
std::variant<ScriptCommand, std::string> parseLine(const std::vector<std::string>& w, int line) {
  const Spec* spec = findSpec(w[0]);
  if (!spec) return "unknown command '" + w[0] + "'";
  ScriptCommand c{line, w[0], {}, {}};
  const size_t n = w.size() - 1;
  const std::string usage = std::string("expected '") + spec->usage + "'";
  switch (spec->args) {
    case Args::None:
      if (n != 0) return usage;
      break;
    case Args::Word:
      if (n != 1) return usage;
      c.word = w[1];
      // Checked here so that runScript can dereference the key without a test.
      if (c.name == "key" && !plat::keyFromName(c.word)) return "unknown key '" + c.word + "' (" + usage + ")";
      if (c.name == "shot" && fs::path(c.word).extension() != ".png") return "a screenshot is a .png file (" + usage + ")";
      break;
    case Args::Ms:
    case Args::Point:
    case Args::Points: {
      for (size_t i = 1; i < w.size(); ++i) {
        auto v = number(w[i]);
        if (!v) return "'" + w[i] + "' is not a number (" + usage + ")";
        c.numbers.push_back(*v);
      }
      // The count is tested first, so a bare "wait" never reads numbers[0].
      if (spec->args == Args::Ms && (n != 1 || c.numbers[0] < 0)) return usage + ", with MS 0 or more";
      if (spec->args == Args::Point && n != 2) return usage;
      // Two points make 4 numbers, the least a drag takes; 5 would leave an X without its Y.
      if (spec->args == Args::Points && (n < 4 || n % 2 != 0)) return usage + ", two points or more";
      break;
    }
  }
  return c;
}

// Only relative names are put under the run's base folder; an absolute path, or any path when the
// base is empty, is used as written.
fs::path outputPath(const ScriptRun& run, const std::string& name) {
  fs::path p(name);
  return p.is_relative() && !run.base.empty() ? run.base / p : p;
}

}  // namespace

std::variant<std::vector<ScriptCommand>, ScriptProblem> parseScript(std::istream& in) {
  std::vector<ScriptCommand> commands;
  int line = 0;
  for (std::string text; std::getline(in, text);) {
    // Counted before blank and comment lines are skipped, so messages give the line as an editor
    // shows it.
    ++line;
    auto w = words(text);
    if (w.empty()) continue;
    auto parsed = parseLine(w, line);
    if (auto* problem = std::get_if<std::string>(&parsed)) return ScriptProblem{line, *problem};
    commands.push_back(std::get<ScriptCommand>(std::move(parsed)));
  }
  return commands;
}

int runScript(Harness& h, std::istream& in, const ScriptRun& run) {
  std::ostream& out = run.out ? *run.out : std::cout;
  std::ostream& err = run.err ? *run.err : std::cerr;
  auto where = [&](int line) { return run.name + ":" + std::to_string(line) + ": "; };

  // The stream is read to its end or to the first problem before any command runs.
  auto parsed = parseScript(in);
  if (auto* problem = std::get_if<ScriptProblem>(&parsed)) {
    err << where(problem->line) << problem->message << "\n";
    return kScriptError;
  }
  const auto& commands = std::get<std::vector<ScriptCommand>>(parsed);

  for (size_t i = 0; i < commands.size(); ++i) {
    const ScriptCommand& c = commands[i];
    const auto& v = c.numbers;
    if (c.name == "wait") {
      h.advance(v[0]);
    } else if (c.name == "down") {
      h.touch(plat::Phase::Began, v[0], v[1]);
    } else if (c.name == "move") {
      h.touch(plat::Phase::Moved, v[0], v[1]);
    } else if (c.name == "up") {
      h.touch(plat::Phase::Ended, v[0], v[1]);
    } else if (c.name == "tap") {
      h.tap(v[0], v[1]);
    } else if (c.name == "drag") {
      std::vector<Harness::Point> points;
      // Pairs the numbers up: 10 20 30 40 becomes the points (10, 20) and (30, 40).
      for (size_t k = 0; k + 1 < v.size(); k += 2) points.emplace_back(v[k], v[k + 1]);
      h.drag(points);
    } else if (c.name == "key") {
      h.key(*plat::keyFromName(c.word));
    } else if (c.name == "shot") {
      fs::path file = outputPath(run, c.word);
      if (!h.screenshot(file)) {
        err << where(c.line) << "could not write the screenshot " << file << "\n";
        return kScriptError;
      }
    } else if (c.name == "tree") {
      fs::path file = outputPath(run, c.word);
      std::ofstream f(file, std::ios::binary);
      // The stream's state after the write covers both a file that would not open and a write that
      // failed at once.
      if (!(f << h.tree().dump(2) << "\n")) {
        err << where(c.line) << "could not write the display tree " << file << "\n";
        return kScriptError;
      }
    } else if (c.name == "scene") {
      // endl flushes, so a program reading the output sees the scene while the script is still
      // running.
      out << h.currentScene() << std::endl;
    } else if (c.name == "expect-scene") {
      if (h.currentScene() != c.word) {
        err << where(c.line) << "expected the scene '" << c.word << "', but the current scene is '"
            << h.currentScene() << "'\n";
        return kScriptFailed;
      }
    }
    // An exit is a failure only when commands are left to run; a script may end with the one that
    // closes the app.
    if (h.exitRequested() && i + 1 < commands.size()) {
      err << where(c.line) << "the app exited here; the script goes on at line " << commands[i + 1].line
          << ", which was not run\n";
      return kScriptFailed;
    }
  }
  return kScriptPassed;
}

// Messages begin with the run's name, which falls back to the file's path. An unreadable file
// gives the same code as a script with a mistake in it.
int runScriptFile(Harness& h, const fs::path& file, ScriptRun run) {
  if (run.name.empty()) run.name = file.string();
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    (run.err ? *run.err : std::cerr) << run.name << ": cannot read the script\n";
    return kScriptError;
  }
  return runScript(h, in, run);
}

}  // namespace zelvora
