// The kill test: a player in a child process, SIGKILLed at random moments and restarted on the same folder,
// with the files, the balance, the progress and the rewards checked after every kill.
#include <signal.h>
#include <sys/prctl.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "board/rules.hpp"
#include "harness/invariants.hpp"
#include "harness/process.hpp"
#include "harness/temp_folder.hpp"
#include "player.hpp"
#include "state/progress.hpp"
#include "state/services.hpp"

namespace fs = std::filesystem;
using namespace zelvora;

namespace {

constexpr const char* kUsage =
    "usage: zelvora-killtest [--kills N] [--seed S] [--max-delay MS] [--docs DIR] [--plant torn-save|ahead|lose-solve]\n"
    "  --kills N        SIGKILLs to deliver (default 50)\n"
    "  --seed S         the seed of the kill moments (default 1)\n"
    "  --max-delay MS   a kill comes 0 to MS ms after the start (default 2000)\n"
    "  --docs DIR       the documents folder (default: a fresh temporary one)\n"
    "  --plant torn-save  the player rewrites the balance without the temporary file (the suite's own test)\n"
    "  --plant ahead    the player switches the music off on disk, which the game never saved (likewise)\n"
    "  --plant lose-solve  the player puts the folder back as it was before its first solve, and dies\n";

constexpr int kStartTimeoutMs = 120000;  // for the last start, which nothing kills

struct Options {
  long kills = 50;
  std::uint64_t seed = 1;
  long maxDelayMs = 2000;
  fs::path docs;
  bool plantTornSave = false, plantAhead = false, plantLoseSolve = false;
  // The child's side.
  bool player = false;
};

// The lower bound is the caller's: 0 is fine for `--kills` but refused for `--max-delay`, which
// starts at 1.
std::optional<long long> number(std::string_view text, long long min) {
  auto v = progress::parseWhole(text);
  return v && *v >= min ? v : std::nullopt;
}

std::optional<Options> parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (i + 1 >= argc && a != "--player") {
      std::cerr << "zelvora-killtest: " << a << " needs a value\n";
      return std::nullopt;
    }
    std::optional<long long> n;
    if (a == "--player") {
      o.player = true;
    } else if (a == "--docs") {
      o.docs = argv[++i];
    } else if (a == "--plant") {
      const std::string_view plant = argv[++i];
      if (plant == "torn-save") o.plantTornSave = true;
      else if (plant == "ahead") o.plantAhead = true;
      else if (plant == "lose-solve") o.plantLoseSolve = true;
      else return std::nullopt;
    } else if (a == "--kills" && (n = number(argv[++i], 0))) {
      o.kills = static_cast<long>(*n);
    } else if (a == "--seed" && (n = number(argv[++i], 0))) {
      o.seed = static_cast<std::uint64_t>(*n);
    } else if (a == "--max-delay" && (n = number(argv[++i], 1))) {
      o.maxDelayMs = static_cast<long>(*n);
    } else {
      std::cerr << "zelvora-killtest: '" << a << "' is not understood here\n";
      return std::nullopt;
    }
  }
  if (o.player && o.docs.empty()) return std::nullopt;
  return o;
}

// What the files say of the player's progress, read straight from them; nothing for a value that is not whole.
struct Snapshot {
  std::optional<long long> coins, adverts;
  std::array<std::optional<long long>, progress::kCategoryCount> current{}, completed{};
};

std::optional<long long> whole(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream s;
  s << in.rdbuf();
  // Uses parseWhole and not progress::read, whose defaults and clamping would hide a damaged value
  // from the checks.
  return progress::parseWhole(s.str());
}

Snapshot snapshot(const fs::path& docs) {
  Snapshot s;
  s.coins = whole(docs / progress::kCoinsFile);
  s.adverts = whole(docs / progress::kAdsCounterFile);
  for (size_t i = 0; i < progress::categories().size(); ++i) {
    s.current[i] = whole(docs / progress::categories()[i].currentFile);
    s.completed[i] = whole(docs / progress::categories()[i].completedFile);
  }
  return s;
}

// A completed file holds the highest level solved, so 12 in one category and 3 in another make 15.
long long solvedSum(const Snapshot& s) {
  long long sum = 0;
  for (auto& c : s.completed) sum += c.value_or(0);
  return sum;
}

// The checks across kills: the first whole snapshot after the first start is the base of the rewards.
class Ledger {
 public:
  // `solving`: the solves the player said it was about to make in this round (a replay after a kill counts too).
  void check(const fs::path& docs, const fs::path& levels, long kill, long long solving,
             std::vector<std::string>& problems) {
    auto add = [&](const std::string& p) { problems.push_back("after kill " + std::to_string(kill) + ": " + p); };
    for (auto& p : invariants::check({.documents = docs, .levels = levels, .started = started_})) add(p);
    if (!started_) return;
    const Snapshot now = snapshot(docs);
    if (!now.coins) return;  // reported above
    if (!base_) {
      base_ = now;
      last_ = now;
      return;
    }
    solving_ += solving;
    if (*now.coins < *last_.coins)
      add("the balance fell from " + std::to_string(*last_.coins) + " to " + std::to_string(*now.coins) +
          " with no purchase");
    for (size_t i = 0; i < now.completed.size(); ++i) {
      const auto& name = progress::categories()[i];
      if (now.completed[i] && last_.completed[i] && *now.completed[i] < *last_.completed[i])
        add(name.completedFile + " went back from " + std::to_string(*last_.completed[i]) + " to " +
            std::to_string(*now.completed[i]));
      if (now.current[i] && last_.current[i] && *now.current[i] < *last_.current[i])
        add(name.currentFile + " went back from " + std::to_string(*last_.current[i]) + " to " +
            std::to_string(*now.current[i]));
    }
    // Every third solve earns the interstitial's coins and its advert's; a reward paid twice shows as more. The
    // solves are those the player made, not the levels the files count: a kill between the completed and the
    // current file makes a replay that rightly earns again.
    const long long solves = solving_ + base_->adverts.value_or(0);
    const long long most = *base_->coins + (solves / board::kLevelsPerInterstitial) *
                                               (board::kInterstitialReward + kAdvertReward);
    if (*now.coins > most)
      add("the balance is " + std::to_string(*now.coins) + ", more than the " + std::to_string(most) + " that " +
          std::to_string(solving_) + " solves can earn");
    last_ = now;
  }

  // Stays set until drive replaces the ledger, so later kills are checked in full even when they
  // come before the player reports.
  void started() { started_ = true; }
  long long solved() const { return base_ ? solvedSum(last_) - solvedSum(*base_) : 0; }
  long long coinsEarned() const { return base_ ? *last_.coins - *base_->coins : 0; }

 private:
  bool started_ = false;
  long long solving_ = 0;
  std::optional<Snapshot> base_;
  // Holds a real snapshot only once base_ is set.
  Snapshot last_;
};

// A file that is missing or still empty gives an empty line, which the waiting loop takes as "not
// started yet".
std::string firstLine(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

// The save files of the folder, each with its bytes.
using Folder = std::map<std::string, std::string>;

Folder saveFilesOf(const fs::path& docs) {
  Folder out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(docs, ec)) {
    const std::string name = e.path().filename().string();
    if (progress::saveFile(name) && e.is_regular_file(ec)) out[name] = process::readFile(e.path());
  }
  return out;
}

// The order guarantee: after a kill the folder is one that the player's saves, in the order it made them from
// the folder it started on, pass through; nothing later is on disk without everything before it. Also, no
// level the player saw solved is lost. Empty when both hold.
std::string orderProblem(const Folder& start, const std::string& out, const Folder& now, long long solvedNow) {
  Folder model = start;
  size_t bestDiff = std::string::npos, saves = 0;
  std::string bestAt;
  auto compare = [&](const std::string& at) {
    size_t diff = 0;
    std::string first;
    for (const auto& [name, bytes] : model) {
      auto it = now.find(name);
      if (it == now.end() || it->second != bytes) {
        if (first.empty()) first = name + " holds " + (it == now.end() ? "nothing" : "\"" + it->second + "\"") +
                                   ", not \"" + bytes + "\"";
        ++diff;
      }
    }
    for (const auto& [name, bytes] : now)
      if (!model.count(name)) {
        if (first.empty()) first = name + " is there before any save of it";
        ++diff;
      }
    if (diff < bestDiff) {
      bestDiff = diff;
      bestAt = first + " (closest after " + at + ")";
    }
    return diff == 0;
  };
  bool matched = compare("no save");
  long long solvedSeen = 0;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("solved ", 0) == 0) solvedSeen = std::max(solvedSeen, progress::parseWhole(line.substr(7)).value_or(0));
    if (line.rfind("save ", 0) != 0) continue;
    const size_t space = line.find(' ', 5);
    if (space == std::string::npos) continue;
    model[line.substr(5, space - 5)] = line.substr(space + 1);
    ++saves;
    if (!matched) matched = compare(std::to_string(saves) + " saves");
  }
  if (!matched) return "the folder is no state that the player's saves pass through: " + bestAt;
  if (solvedNow < solvedSeen)
    return "a solved level was lost: the player saw " + std::to_string(solvedSeen) + " levels solved, the folder holds " +
           std::to_string(solvedNow);
  return "";
}

long long countLines(const std::string& text, const std::string& line) {
  long long n = 0;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) n += l == line;
  return n;
}

std::string tail(const std::string& text, size_t n = 2000) { return text.size() > n ? text.substr(text.size() - n) : text; }

int drive(const Options& o, const fs::path& self) {
  std::optional<TempFolder> temp;
  fs::path docs = o.docs;
  if (docs.empty()) {
    temp.emplace("zelvora-killtest");
    docs = temp->path() / "documents";
  }
  fs::create_directories(docs);
  const fs::path work = docs.parent_path() / (docs.filename().string() + "-killtest");
  fs::create_directories(work);
  // The players' own temporary folders: a killed player never removes its own, so the driver does.
  const fs::path childTemp = work / "tmp";
  const fs::path levels = fs::path(ZELVORA_SOURCE_DIR) / "resources/levels";

  std::mt19937_64 rng(o.seed);
  Ledger ledger;
  std::vector<std::string> problems;
  long kills = 0, verifiedStarts = 0, gamesFinished = 0;
  long long solvedBefore = 0, coinsBefore = 0;  // of the games finished
  bool pastConsent = false;
  const auto began = std::chrono::steady_clock::now();

  // One child; kill is false for the last, which must report its start.
  auto round = [&](long n, bool kill) {
    const fs::path out = work / ("player-" + std::to_string(n) + ".out");
    const fs::path err = work / ("player-" + std::to_string(n) + ".err");
    std::vector<std::string> argv{self.string(), "--player", "--docs", docs.string()};
    if (o.plantTornSave) argv.insert(argv.end(), {"--plant", "torn-save"});
    if (o.plantAhead) argv.insert(argv.end(), {"--plant", "ahead"});
    if (o.plantLoseSolve) argv.insert(argv.end(), {"--plant", "lose-solve"});
    fs::create_directories(childTemp);
    const Folder before = saveFilesOf(docs);
    auto child = process::Child::start(argv, {.env = {{"TMPDIR", childTemp.string()}}, .out = out, .err = err});
    if (!child) {
      problems.push_back("the player could not be started");
      return;
    }
    struct Sweep {
      const fs::path& folder;
      ~Sweep() {
        std::error_code ec;
        fs::remove_all(folder, ec);
      }
    } sweep{childTemp};
    const int delay = static_cast<int>(std::uniform_int_distribution<long>(0, o.maxDelayMs)(rng));
    std::optional<int> code = kill ? child->wait(delay) : std::nullopt;
    if (code == 128 + SIGKILL) code.reset();  // killed all the same (by a plant of its own)
    if (!kill) {
      // The last start: wait until it has routed, then stop it.
      for (int waited = 0; waited < kStartTimeoutMs && firstLine(out).empty() && child->running(); waited += 50)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (code == 0 && process::readFile(out).find("\nall solved\n") != std::string::npos) {
      // Every level of every category solved: the checks of this game end here, and a new player starts.
      ledger.check(docs, levels, n, countLines(process::readFile(out), "solving"), problems);
      solvedBefore += ledger.solved();
      coinsBefore += ledger.coinsEarned();
      ++gamesFinished;
      ledger = Ledger();
      pastConsent = false;
      for (const auto& entry : fs::directory_iterator(docs)) fs::remove_all(entry.path());
      return;
    }
    if (code) {
      problems.push_back("player " + std::to_string(n) + " ended by itself with " + std::to_string(*code) + ": " +
                         tail(process::readFile(err)));
      return;
    }
    child->signal(SIGKILL);
    child->wait(10000);
    kills += kill;
    const std::string line = firstLine(out);
    if (line.rfind("started ", 0) == 0) {
      const std::string scene = line.substr(8);
      ledger.started();
      ++verifiedStarts;
      if (scene == "menu" || scene == "game") pastConsent = true;
      else if (scene != "gdprcheck" || pastConsent)
        problems.push_back("restart " + std::to_string(n) + " reached \"" + scene + "\", not the menu or the board");
    } else if (!kill) {
      problems.push_back("the last start reported no scene: " + tail(process::readFile(err)));
    }
    if (auto p = orderProblem(before, process::readFile(out), saveFilesOf(docs), solvedSum(snapshot(docs))); !p.empty())
      problems.push_back("after kill " + std::to_string(n) + ": " + p);
    ledger.check(docs, levels, n, countLines(process::readFile(out), "solving"), problems);
  };

  long n = 0;
  while (kills < o.kills && problems.empty()) round(++n, true);
  if (problems.empty()) round(++n, false);

  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::cout << "killtest: seed " << o.seed << ", " << kills << " kills, " << verifiedStarts
            << " starts reached a scene, " << solvedBefore + ledger.solved() << " levels solved, "
            << coinsBefore + ledger.coinsEarned() << " coins earned, " << gamesFinished
            << " games played to the end, " << seconds << " s\n";
  if (problems.empty()) {
    std::cout << "killtest: every check held\n";
    if (temp) fs::remove_all(work);
    return 0;
  }
  for (auto& p : problems) std::cout << "killtest: broken " << p << "\n";
  if (!temp) std::cout << "killtest: the players' output is in " << work << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  auto o = parse(argc, argv);
  if (!o) {
    std::cerr << kUsage;
    return 2;
  }
  if (o->player) {
    // A driver that is stopped takes its player with it.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    return reliability::play({.documents = o->docs,
                              .plantTornSave = o->plantTornSave,
                              .plantAhead = o->plantAhead,
                              .plantLoseSolve = o->plantLoseSolve},
                             std::cout);
  }
  return drive(*o, fs::read_symlink("/proc/self/exe"));
}
