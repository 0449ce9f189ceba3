// The monkey's start states, its events and its checks.
#include "harness/monkey.hpp"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <utility>

#include "board/rules.hpp"
#include "harness/invariants.hpp"
#include "harness/screen_view.hpp"
#include "harness/temp_folder.hpp"
#include "levels/grid_layout.hpp"
#include "levels/level_loader.hpp"
#include "overlays/modulehelp.hpp"
#include "screens/consentscreens.hpp"
#include "state/progress.hpp"
#include "state/services.hpp"

namespace fs = std::filesystem;

namespace zelvora {

namespace {

constexpr double kWidth = 640, kHeight = 960;
constexpr double kLongestWaitMs = 1500;
// Past start-up's fades and delays, so that a state's files are written over a settled first run.
constexpr double kSettleMs = 3000;
const std::string kYes = "Ναι", kNo = "Όχι";

using Rng = std::mt19937_64;

// A state's files, written over the defaults of a first start, before the monkey's own run.
struct Files {
  std::map<std::string, long long> values;
};

// Category and level of the first level that matches, or nothing.
std::optional<levels::ModuleId> firstLevel(const std::function<bool(levels::ModuleId)>& match) {
  for (const auto& c : levels::kCategoryModules)
    for (int l = 1; l <= c.count; ++l)
      if (match({c.number, l})) return levels::ModuleId{c.number, l};
  return std::nullopt;
}

// The files that put a player on a level of a category, with its earlier levels solved.
Files onLevel(levels::ModuleId id) {
  const progress::Category& c = progress::category(id.category);
  return {{{c.currentFile, id.level}, {c.completedFile, id.level - 1}, {progress::kChosenCategoryFile, id.category}}};
}

struct StartState {
  const char* name;
  // Nothing when the state cannot be made from these levels.
  std::function<std::optional<Files>(const fs::path& levels)> files;
};

std::optional<levels::ModuleId> withWheelOf(const fs::path& root, size_t tiles) {
  return firstLevel([&](levels::ModuleId id) {
    try {
      return levels::read_level(root, *levels::module_name(id))->wheel_letters().size() == tiles;
    } catch (const levels::LevelError&) {
      return false;
    }
  });
}

const std::vector<StartState>& startStates() {
  static const std::vector<StartState> states = {
      {"empty", nullptr},
      {"mid-level",
       [](const fs::path&) -> std::optional<Files> {
         Files f = onLevel({1, 5});
         f.values[progress::foundWordFile(1)] = 1;
         f.values[progress::foundWordFile(2)] = 1;
         f.values[progress::kAnswersCounterFile] = 2;
         return f;
       }},
      {"last-level",
       [](const fs::path&) -> std::optional<Files> {
         const auto& c = levels::kCategoryModules[3];
         return onLevel({c.number, c.count});
       }},
      {"wheel-8",
       [](const fs::path& root) -> std::optional<Files> {
         auto id = withWheelOf(root, board::kTiles);
         if (!id) return std::nullopt;
         return onLevel(*id);
       }},
      {"grid-300",
       [](const fs::path&) -> std::optional<Files> {
         auto id = firstLevel([](levels::ModuleId id) { return levels::grid_shape(id.category, id.level).cells == 300; });
         if (!id) return std::nullopt;
         return onLevel(*id);
       }},
      {"few-coins", [](const fs::path&) -> std::optional<Files> { return Files{{{progress::kCoinsFile, 1}}}; }},
      {"sounds-off",
       [](const fs::path&) -> std::optional<Files> {
         return Files{{{progress::kSoundFile, progress::kOff}, {progress::kMusicFile, progress::kOff}}};
       }},
  };
  return states;
}

const StartState* findState(const std::string& name) {
  for (const StartState& s : startStates())
    if (name == s.name) return &s;
  return nullptr;
}

double uniform(Rng& rng, double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); }
int pick(Rng& rng, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

class Monkey {
 public:
  Monkey(Harness& h, Rng& rng) : h_(h), rng_(rng) {}

  void event() {
    auto& system = h_.platform().system;
    const int roll = pick(rng_, 0, 99);
    if (system.alertShown() && roll < 40) {
      if (auto b = system.alertButton(roll < 15 ? kYes : kNo)) tap(*b);
    } else if (roll < 30) {
      tap({uniform(rng_, 0, kWidth), uniform(rng_, 0, kHeight)});
    } else if (roll < 45) {
      std::vector<Harness::Point> points(static_cast<size_t>(pick(rng_, 2, 6)));
      for (auto& p : points) p = {uniform(rng_, 0, kWidth), uniform(rng_, 0, kHeight)};
      drag(points);
    } else if (roll < 60) {
      traceOnWheel(roll < 52);
    } else if (roll < 95) {
      h_.advance(uniform(rng_, 0, kLongestWaitMs));
    } else if (roll < 98) {
      h_.key(plat::KeyEvent::Key::Back);
    } else {
      h_.key(plat::KeyEvent::Key::Menu);
    }
  }

 private:
  // One frame after every touch, as a real screen gives.
  void tap(Harness::Point p) {
    h_.tap(p.first, p.second);
    h_.advance(Harness::kFrameMs);
  }
  void drag(const std::vector<Harness::Point>& points) {
    h_.drag(points);
    h_.advance(Harness::kFrameMs);
  }

  // A grid word of the level when one fits the wheel (and `word` is set), else any tiles in any order.
  void traceOnWheel(bool word) {
    auto w = view::wheelOnScreen(h_);
    if (!w) {
      tap({uniform(rng_, 0, kWidth), uniform(rng_, 0, kHeight)});
      return;
    }
    if (word) {
      auto words = view::levelWordsInPlay(h_);
      if (!words.empty()) {
        const std::string& chosen = words[static_cast<size_t>(pick(rng_, 0, static_cast<int>(words.size()) - 1))];
        if (auto path = view::wordPath(*w, chosen)) {
          drag(*path);
          return;
        }
      }
    }
    std::vector<int> order(w->tiles.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::shuffle(order.begin(), order.end(), rng_);
    order.resize(static_cast<size_t>(pick(rng_, 2, static_cast<int>(order.size()))));
    drag(view::tracePath(*w, order));
  }

  Harness& h_;
  Rng& rng_;
};

// Every change of the balance, as it is saved, must be a payout or a price the game names, each payout for
// something that earns it: the interstitial after the ads counter came round, the extra-word reward after the
// tenth extra word, an advert's or a survey's after one was shown, a letter's price taken from a balance that
// holds it. A reward paid twice, a purchase without the coins, or a balance clamped instead of refused shows
// as a change that nothing named.
class CoinLedger {
 public:
  explicit CoinLedger(Harness& h) : h_(h) {
    h.platform().store.observeSaves(
        [this](const std::string& name, const std::string& before, const std::string& after) { saved(name, before, after); });
  }
  ~CoinLedger() { h_.platform().store.observeSaves(nullptr); }
  CoinLedger(const CoinLedger&) = delete;
  CoinLedger& operator=(const CoinLedger&) = delete;

  // The problems seen since the last call.
  std::vector<std::string> take() { return std::exchange(problems_, {}); }
  long changes() const { return changes_; }

 private:
  void saved(const std::string& name, const std::string& before, const std::string& after) {
    const auto was = progress::parseWhole(before), now = progress::parseWhole(after);
    if (name == progress::kAdsCounterFile && was && now && *was >= board::kLevelsPerInterstitial - 1 && *now == 0)
      ++interstitials_;
    if (name == progress::kExtraWordsFile && was && now && *was == board::kExtraWordsPerReward - 1 && *now == 0)
      ++extraRewards_;
    if (name != progress::kCoinsFile || !was || !now) return;
    countShows();
    ++changes_;
    const long long change = *now - *was;
    auto take = [](long& credit) { return credit > 0 ? (--credit, true) : false; };
    bool named = false;
    if (change == -overlays::kLetterPrice) named = *was >= overlays::kLetterPrice;
    else if (change == board::kInterstitialReward) named = take(interstitials_);
    else if (change == board::kExtraWordReward) named = take(extraRewards_);
    else if (change == kAdvertReward) named = take(adverts_);
    else if (change == kSurveyReward) named = take(surveys_);
    else if (change == 0) named = *was >= progress::kStoredMax;  // a payout at the top of the range
    if (!named)
      problems_.push_back("the balance went from " + std::to_string(*was) + " to " + std::to_string(*now) +
                          (change <= 0 ? ", a price taken from a balance that lacks it"
                                       : ", a change that no payout earned"));
  }

  // Adverts and surveys shown since the last look: each may pay its reward once.
  void countShows() {
    const auto calls = h_.sdkCalls();
    for (; seen_ < calls.size(); ++seen_) {
      if (calls[seen_].name != "show") continue;
      ++(calls[seen_].service == "survey" ? surveys_ : adverts_);
    }
  }

  Harness& h_;
  size_t seen_ = 0;
  long changes_ = 0;
  long interstitials_ = 0, extraRewards_ = 0, adverts_ = 0, surveys_ = 0;
  std::vector<std::string> problems_;
};

// The invariants of the files and of the balance in memory, each problem marked with the event count.
void check(Harness& h, CoinLedger& ledger, long events, MonkeyReport& r) {
  h.platform().files.flush();  // what a hook saved since the last step is on the disk too
  auto problems = invariants::check(
      {.documents = h.documents(),
       .levels = h.app().levels().root(),
       .boardInPlay = h.currentScene() == "game",
       .started = true});
  if (const auto& coins = h.app().shared().coinsstackedG; coins && *coins < 0)
    problems.push_back("the balance in memory is " + std::to_string(*coins));
  for (auto& p : ledger.take()) problems.push_back(p);
  for (auto& p : problems) r.broken.push_back("after event " + std::to_string(events) + ": " + p);
}

plat::Settings withLoopbackProbe(plat::Settings s) {
  // A run stays on this machine: the connectivity probe meets a closed local port unless a setting says otherwise.
  if (s.probeHost == plat::Settings{}.probeHost) {
    s.probeHost = "127.0.0.1";
    s.probePort = 9;
  }
  return s;
}

}  // namespace

std::vector<std::string> monkeyStates() {
  std::vector<std::string> out;
  for (const StartState& s : startStates()) out.push_back(s.name);
  return out;
}

MonkeyReport runMonkey(const MonkeyOptions& o, plat::Settings settings) {
  MonkeyReport r;
  r.seed = o.seed;
  r.from = o.from;
  const StartState* state = findState(o.from);
  if (!state) {
    r.error = "no start state \"" + o.from + "\"";
    return r;
  }
  std::optional<TempFolder> temp;
  HarnessOptions ho{.settings = withLoopbackProbe(std::move(settings)), .resourceRoots = o.resourceRoots};
  if (!o.documents.empty()) {
    ho.settings.documents = o.documents;
  } else {
    temp.emplace("zelvora-monkey");
    ho.settings.documents = temp->path() / "documents";
  }

  if (state->files) {
    Harness first(ho);
    first.advance(kSettleMs);
    auto files = state->files(first.app().levels().root());
    if (!files) {
      r.error = "the levels hold no level for the start state \"" + o.from + "\"";
      return r;
    }
    for (const auto& [name, value] : files->values) first.platform().store.save(name, value);
    first.platform().prefs.setBool(kConsentGroup, kConsentKey, true);
  }

  Rng rng(o.seed);
  auto h = std::make_unique<Harness>(ho);
  auto ledger = std::make_unique<CoinLedger>(*h);
  const long batch = std::max(1L, o.batch);
  for (long i = 1; i <= o.events && r.broken.empty(); ++i) {
    Monkey(*h, rng).event();
    r.scenes.insert(h->currentScene());
    if (o.afterEvent) o.afterEvent(*h);
    r.events = i;
    if (h->exitRequested()) {
      r.touches += h->touches();
      std::vector<std::string> seen = ledger->take();
      for (auto& p : seen) r.broken.push_back("after event " + std::to_string(i) + ": " + p);
      r.coinChanges += ledger->changes();
      ledger.reset();
      h.reset();  // the old run's objects go before the new one starts
      h = std::make_unique<Harness>(ho);
      ledger = std::make_unique<CoinLedger>(*h);
      ++r.runs;
    }
    if (i % batch == 0) check(*h, *ledger, i, r);
  }
  if (r.broken.empty()) check(*h, *ledger, r.events, r);
  r.coinChanges += ledger->changes();
  r.touches += h->touches();
  return r;
}

int printMonkeyReport(const MonkeyReport& r, std::ostream& out) {
  if (!r.error.empty()) {
    out << "monkey: " << r.error << "\n";
    return 2;
  }
  out << "monkey: seed " << r.seed << ", from " << r.from << ", " << r.events << " events, " << r.touches
      << " touches, " << r.runs << " runs, " << r.coinChanges << " changes of the balance\n";
  out << "monkey: scenes visited:";
  for (const auto& s : r.scenes) out << " " << s;
  out << "\n";
  if (r.broken.empty()) {
    out << "monkey: every invariant held\n";
    return 0;
  }
  for (const auto& b : r.broken) out << "monkey: broken " << b << "\n";
  out << "monkey: reproduce with: zelvora --headless --monkey " << r.seed << " --events " << r.events << " --from "
      << r.from << "\n";
  return 1;
}

}  // namespace zelvora
