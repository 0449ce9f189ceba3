// The player: through the consent screen, the menu and the choosers to the board, and the level's own words.
#include "player.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "harness/harness.hpp"
#include "harness/screen_view.hpp"
#include "state/progress.hpp"

namespace zelvora::reliability {

namespace {

constexpr double kStepMs = 250;             // virtual time after each move
constexpr double kRouteMs = 10000;          // start-up has routed by then
constexpr double kScrollBottom = 860;       // a chooser button below this is scrolled up first
constexpr int kStuckSteps = 400;            // steps on one scene without progress before the player gives up
const std::string kNo = "Όχι";

void tapObject(Harness& h, const plat::DisplayObject& o) {
  auto [x, y] = view::centreOf(o);
  h.tap(x, y);
}

bool tapNamed(Harness& h, const std::string& name) {
  auto o = h.named(name);
  if (!o || !o->effectivelyShown()) return false;
  tapObject(h, *o);
  return true;
}

// The category to play: the one with the fewest levels solved that has levels left; 0 when none has.
int nextCategory(const plat::Store& store) {
  int best = 0;
  long long fewest = 0;
  for (const progress::Category& c : progress::categories()) {
    const long long done = progress::read(store, c.completedFile);
    if (done < c.count && (best == 0 || done < fewest)) {
      best = c.number;
      fewest = done;
    }
  }
  return best;
}

// Taps the chooser button, scrolling the list up while the button lies below the screen (where the list may
// hide it) and the list still moves; false while it is not there to tap. `lastY` is where it was last time.
bool tapChooser(Harness& h, int number, double& lastY) {
  auto b = view::chooser(h, number);
  if (!b) return false;
  auto [x, y] = view::centreOf(b->shape());
  const bool moved = y != lastY;
  lastY = y;
  if (y > kScrollBottom && moved) {
    h.drag({{x, 700}, {x, 300}});
    return true;
  }
  if (!b->effectivelyShown()) return false;
  h.tap(x, y);
  return true;
}

// The first grid word the save files do not mark found, and how many are not.
std::optional<std::string> nextWord(Harness& h, int* left = nullptr) {
  auto words = view::levelWordsInPlay(h);
  std::optional<std::string> first;
  int unfound = 0;
  for (size_t k = 0; k < words.size(); ++k)
    if (progress::read(h.platform().store, progress::foundWordFile(static_cast<int>(k) + 1)) != 1) {
      if (!first) first = words[k];
      ++unfound;
    }
  if (left) *left = unfound;
  return first;
}

// A level whose every word is found (a stop came between its last find and its solve) is solved by the next
// word check, which a tap on a tile runs; one that shows no disc to go on by for this many steps is a fault.
constexpr int kWholeSteps = 20;

// False when the player cannot go on.
// Says "solving" before a step that may solve a level, once a solve: before the drag of a level's last word,
// and before the board's step when every word is already found (a kill after the find and before the solve
// leaves the level to be solved when it opens again). The driver bounds the coins by these lines, replays of
// a level included; a line said early (a kill before the solve) only makes the bound looser.
struct SolveAnnouncer {
  std::ostream& out;
  bool said = false;
  void mayNowSolve() {
    if (!said) out << "solving" << std::endl;
    said = true;
  }
  void solved() { said = false; }
};

// Finds kept from before a kill: flags, or the count of found words (which a kill among a solve's saves can
// leave after the flags are cleared).
bool anyFound(const plat::Store& store) {
  for (int k = 1; k <= progress::kFoundWordFiles; ++k)
    if (progress::read(store, progress::foundWordFile(k)) == 1) return true;
  return progress::read(store, progress::kAnswersCounterFile) > 0;
}

bool onBoard(Harness& h, int& wholeSteps, SolveAnnouncer& announce) {
  auto disc = h.named("nextlvlcircle");
  if (disc && disc->effectivelyShown() && disc->alpha >= 1) {
    announce.solved();
    tapObject(h, *disc);
    return true;
  }
  auto wheel = view::wheelOnScreen(h);
  int left = 0;
  auto word = nextWord(h, &left);
  if (wheel && !word) announce.mayNowSolve();
  if (wheel && !word && ++wholeSteps > kWholeSteps) {
    std::cerr << "player: a level with every word found stays unsolved\n";
    return false;
  }
  if (wheel && !word && !wheel->tiles.empty()) {
    h.tap(wheel->tiles.front().first, wheel->tiles.front().second);
    return true;
  }
  if (!wheel || !word) return true;  // an advert over the board, or the solve's changes still going on
  wholeSteps = 0;
  if (auto path = view::wordPath(*wheel, *word)) {
    if (left == 1) announce.mayNowSolve();
    h.drag(*path);
  }
  return true;
}

// In place, with a pause between emptying the file and filling it: what a save without the temporary file does.
void tornSave(const std::filesystem::path& file) {
  std::string text;
  std::getline(std::ifstream(file, std::ios::binary), text);
  if (!progress::parseWhole(text)) return;
  int fd = ::open(file.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) return;
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  if (::write(fd, text.data(), text.size()) < 0) std::cerr << "player: the planted write failed\n";
  ::close(fd);
}

// The save files of the folder with their bytes.
std::map<std::string, std::string> saveFilesOf(const std::filesystem::path& docs) {
  std::map<std::string, std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(docs))
    if (progress::saveFile(e.path().filename().string()))
      out[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(std::ifstream(e.path(), std::ios::binary).rdbuf()), {});
  return out;
}

}  // namespace

int play(const PlayerOptions& o, std::ostream& out) {
  plat::Settings settings;
  settings.documents = o.documents;
  settings.probeHost = "127.0.0.1";  // stays on this machine; a closed port answers at once
  settings.probePort = 9;
  // Every save of a save file, said before it can reach the disk: the driver checks that the folder it finds
  // after a kill is one that these saves pass through.
  auto onSave = [&out](const std::string& name, const std::string&, const std::string& value) {
    if (progress::saveFile(name)) out << "save " << name << " " << value << std::endl;
  };
  Harness h({.settings = std::move(settings), .onSave = onSave});
  for (double waited = 0; waited < kRouteMs; waited += kStepMs) {
    const std::string s = h.currentScene();
    if (s == "gdprcheck" || s == "menu" || s == "game") break;
    h.advance(kStepMs);
  }
  out << "started " << h.currentScene() << std::endl;

  auto solvedNow = [&h] {
    long long total = 0;
    for (const progress::Category& c : progress::categories()) total += progress::read(h.platform().store, c.completedFile);
    return total;
  };
  std::string scene;
  int sameScene = 0, wholeSteps = 0;
  double lastY = -1;
  long long solved = solvedNow();
  SolveAnnouncer announce{out};
  std::map<std::string, std::string> before;
  for (long step = 0; step < o.steps; ++step) {
    if (o.plantTornSave) tornSave(h.documents() / progress::kCoinsFile);
    if (o.plantLoseSolve) before = saveFilesOf(h.documents());
    if (o.plantAhead && step % 20 == 19)
      std::ofstream(h.documents() / progress::kMusicFile, std::ios::binary | std::ios::trunc) << progress::kOff;
    const std::string now = h.currentScene();
    sameScene = now == scene ? sameScene + 1 : 0;
    scene = now;
    if (sameScene > kStuckSteps) {
      std::cerr << "player: no way on from the scene " << scene << "\n";
      return 3;
    }
    // A level opened with its words found from before a kill may solve as it opens, from whichever screen opens it.
    if (scene != "game" && anyFound(h.platform().store)) announce.mayNowSolve();
    auto& system = h.platform().system;
    if (system.alertShown()) {
      if (auto b = system.alertButton(kNo)) h.tap(b->first, b->second);
    } else if (scene == "gdprcheck") {
      tapNamed(h, "agree");
    } else if (scene == "gdpryes" || scene == "gdprno") {
      tapNamed(h, "close");
    } else if (scene == "menu") {
      tapNamed(h, "start");
    } else if (scene == "categories") {
      const int k = nextCategory(h.platform().store);
      if (k == 0) {
        out << "all solved" << std::endl;
        return 0;
      }
      tapChooser(h, k, lastY);
    } else if (scene == "listlevels") {
      const long long k = progress::read(h.platform().store, progress::kChosenCategoryFile);
      if (progress::validCategory(k)) {
        const auto& c = progress::category(static_cast<int>(k));
        tapChooser(h, static_cast<int>(progress::read(h.platform().store, c.completedFile)) + 1, lastY);
      }
    } else if (scene == "game") {
      if (!onBoard(h, wholeSteps, announce)) return 3;
    } else if (scene == "donelvls") {
      tapNamed(h, "back");
    }
    h.advance(kStepMs);
    if (const long long total = solvedNow(); total != solved) {
      if (scene == "game") sameScene = 0;
      solved = total;
      announce.solved();
      if (o.plantLoseSolve) {
        out << "solved " << total << std::endl;
        for (const auto& [name, bytes] : before) std::ofstream(h.documents() / name, std::ios::binary) << bytes;
        ::kill(::getpid(), SIGKILL);
      }
      out << "solved " << total << std::endl;
    }
    if (h.exitRequested()) {
      std::cerr << "player: the app exited\n";
      return 3;
    }
  }
  return 0;
}

}  // namespace zelvora::reliability
