// The three boxes over the board through the harness: the gate, the hint letters bought and found, the offers,
// the settings switches, the leave button and the extra-word count.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "harness/harness.hpp"
#include "harness/temp_folder.hpp"
#include "levels/grid_layout.hpp"
#include "levels/level_check.hpp"
#include "levels/level_loader.hpp"
#include "state/progress.hpp"
#include "state/services.hpp"

namespace {

namespace fs = std::filesystem;
using zelvora::Harness;
using zelvora::TempFolder;
using Point = Harness::Point;

// Three words: ΝΕΡΟ across cells 23 to 26, ΝΟΕ down from 23 and ΡΟΕ down from 25, so that cell 23 is shared by
// the first letters of words 1 and 2, and cell 25 by letter 3 of word 1 and letter 1 of word 3.
const fs::path kFixtureLevel = fs::path(ZELVORA_SOURCE_DIR) / "tests/fixtures/levels/levelsl/levell2.json";

std::shared_ptr<const zelvora::levels::LevelTable> fixture() {
  static auto t = zelvora::levels::read_level(kFixtureLevel.parent_path().parent_path(), "levelsl.levell2");
  return t;
}

// The fixture under the level numbers of a test, its cells renumbered for the wider grids (same rows and columns).
class LevelsFolder {
 public:
  explicit LevelsFolder(std::initializer_list<int> numbers) {
    std::ifstream in(kFixtureLevel);
    const auto base = nlohmann::ordered_json::parse(in);
    fs::create_directories(dir_ / "levels/levelsl");
    for (int level : numbers) {
      auto j = base;
      const int width = zelvora::levels::grid_shape(1, level).gridwidth;
      for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key().rfind("positionletters", 0) == 0 && it.value().get<int>() > 0) {
          const int n = it.value().get<int>();
          it.value() = zelvora::levels::cell_row(n, 10) * width + zelvora::levels::cell_column(n, 10) + 1;
        }
      std::ofstream(dir_ / ("levels/levelsl/levell" + std::to_string(level) + ".json")) << j.dump(1);
    }
  }
  const fs::path& root() const { return dir_.path(); }

 private:
  TempFolder dir_{"zelvora-overlay-levels"};
};

std::map<std::string, std::string> filesAt(int level) {
  std::map<std::string, std::string> f{{"chozencategory.txt", "1"}, {"currentlvll.txt", std::to_string(level)},
                                       {"completedlvll.txt", std::to_string(level - 1)},
                                       {"allcoins.txt", "16"}, {"extrawords.txt", "0"}};
  for (int k = 1; k <= 14; ++k) f.emplace(zelvora::progress::foundWordFile(k), "0");
  return f;
}

// Stand-in for the category chooser: its module load clears the leave request, as the real one does.
class Away : public plat::Scene {
 public:
  explicit Away(zelvora::Shared& s) { s.tomenufrommodule = false; }
};

class Game {
 public:
  Game(const LevelsFolder& levels, const std::map<std::string, std::string>& files, plat::Settings s = {})
      : Game(levels.root(), files, std::move(s)) {}
  // With the levels of the first resource folder that has them.
  Game(const fs::path& firstRoot, const std::map<std::string, std::string>& files, plat::Settings s = {}) {
    s.advertMs = kAdvertMs;
    h_ = std::make_unique<Harness>(zelvora::HarnessOptions{
        .settings = s,
        .resourceRoots = {firstRoot, ZELVORA_BUILT_RESOURCES_DIR, fs::path(ZELVORA_SOURCE_DIR) / "resources"}});
    auto& app = h_->app();
    h_->platform().scenes.define("categories", [&app] { return std::make_unique<Away>(app.shared()); });
    // The advertising service as the services scene starts it.
    app.shared().tervanix->init([&app](const plat::AdsEvent& e) { zelvora::tervanixListener(app, e); },
                                h_->platform().settings.adsAppKey, false);
    for (auto& [name, value] : files) h_->platform().store.save(name, value);
    h_->advance(300);  // both services ready, a survey loaded and kept hidden
    h_->platform().scenes.gotoScene("game");
    h_->platform().settle();
    h_->advance(100);
  }
  static constexpr double kAdvertMs = 1000;

  Harness& h() { return *h_; }
  zelvora::Shared& shared() { return h_->app().shared(); }
  std::string file(const std::string& name) const { return h_->file(name); }
  plat::DisplayObject& object(const std::string& name) const {
    auto o = h_->named(name);
    if (!o) throw std::runtime_error("no object named " + name);
    return *o;
  }
  bool exists(const std::string& name) const { return !h_->findName(name).empty(); }
  void tap(const std::string& name) {
    auto& o = object(name);
    h_->tap(o.x, o.y);
  }
  void open(const char* button) { tap(button); }
  // The hint letter in slot k of list w (both from 1).
  std::shared_ptr<plat::Text> hint(int w, int k) {
    return shared().correctlettersh[static_cast<size_t>(w - 1)][static_cast<size_t>(k - 1)];
  }
  Point cell(int n) const {
    const auto& t = *fixture();
    auto c = zelvora::levels::cell_centre(n, 10, t.sizeofbox, t.moveleftrigh, t.moveupdown);
    return {c.x, c.y};
  }
  void tapCell(int n) { h_->tap(cell(n).first, cell(n).second); }
  std::string coins() const { return static_cast<plat::Text&>(object("coinstxt")).text; }

  // A finger through the wheel's tiles that spell the word, as a player traces it.
  void trace(const std::string& word) {
    std::vector<std::string> wheel;
    for (int k = 1; k <= 8 && h_->named("wheelletter" + std::to_string(k)); ++k)
      wheel.push_back(static_cast<plat::Text&>(object("wheelletter" + std::to_string(k))).text);
    auto tiles = zelvora::levels::tiles_for_word(wheel, word);
    ASSERT_TRUE(tiles) << word;
    auto at = [&](int k) {
      auto& t = object("wheeltile" + std::to_string(k));
      return Point{t.x, t.y};
    };
    auto& base = object("wheelbase");
    std::vector<Point> path{at(tiles->front()), {at(tiles->front()).first + 3, at(tiles->front()).second}};
    for (size_t i = 1; i < tiles->size(); ++i) {
      path.push_back({base.x, base.y});
      path.push_back(at((*tiles)[i]));
    }
    h_->drag(path);
  }

  size_t mark() const { return h_->sounds().size(); }
  // Audio calls since the mark, as "call file@channel" ("play audio/touch2.mp3@3", "pause @1").
  std::vector<std::string> audio(size_t since) const {
    std::vector<std::string> out;
    const auto& s = h_->sounds();
    for (size_t i = since; i < s.size(); ++i)
      out.push_back(s[i].call + " " + s[i].file + "@" + std::to_string(s[i].channel));
    return out;
  }
  size_t calls(const std::string& service, const std::string& name, const std::string& arg = "") const {
    size_t n = 0;
    for (const auto& c : h_->sdkCalls())
      n += c.service == service && c.name == name && (arg.empty() || (!c.args.empty() && c.args[0] == arg));
    return n;
  }
  void screenshot(const std::string& name) {
    if (const char* out = std::getenv("ZELVORA_SCREENSHOTS")) h_->screenshot(fs::path(out) / name);
  }

 private:
  std::unique_ptr<Harness> h_;
};

const std::string kClick = "play audio/touch2.mp3@";

TEST(Overlays, EachBoxClosesTheGateAndItsCloseOpensIt) {
  struct Case {
    const char* button;
    const char* box;
    const char* close;
    int closeChannel;
  };
  const Case cases[] = {{"settingsbutton", "setbox", "backtolevel", 3},
                        {"helpbutton", "helpbox", "removehelpbox", 3},
                        {"extrabutton", "extrabox", "removesetbox", 2}};
  LevelsFolder levels{5};
  Game g(levels, filesAt(5));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    g.open(c.button);
    EXPECT_FALSE(g.shared().activeCheck1);
    EXPECT_TRUE(g.exists(c.box));
    // A trace over the box reaches the board, which ignores it.
    size_t m = g.mark();
    g.trace(fixture()->words()[1]);
    EXPECT_TRUE(g.audio(m).empty());
    EXPECT_EQ(g.file("savecheckanswer2.txt"), "0");
    m = g.mark();
    g.tap(c.close);
    EXPECT_TRUE(g.shared().activeCheck1);
    EXPECT_FALSE(g.exists(c.box));
    EXPECT_EQ(g.audio(m), (std::vector<std::string>{kClick + std::to_string(c.closeChannel)}));
  }
  // The hint box's coin texts go with it.
  EXPECT_EQ(g.shared().coinspng, nullptr);
  EXPECT_EQ(g.shared().coinstxt, nullptr);
  g.trace(fixture()->words()[1]);
  EXPECT_EQ(g.file("savecheckanswer2.txt"), "1");
}

TEST(Overlays, TheHintGridLiesOnTheBoardsCellsAtEveryGridSize) {
  struct Case {
    int current, shown, cells;
  };
  // The committed levels; a finished category (434) shows its last level.
  const Case cases[] = {{5, 5, 100}, {69, 69, 100}, {70, 70, 200}, {105, 105, 200}, {106, 106, 300}, {434, 433, 300}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current);
    auto files = filesAt(c.current);
    files["completedlvll.txt"] = std::to_string(c.shown);
    Game g(fs::path(ZELVORA_BUILT_RESOURCES_DIR), files);
    ASSERT_TRUE(g.exists("gridletter"));
    g.open("helpbutton");
    auto board = g.h().findName("gridbox"), box = g.h().findName("helpgrid");
    ASSERT_EQ(box.size(), static_cast<size_t>(c.cells));
    ASSERT_EQ(board.size(), box.size());
    std::set<std::pair<double, double>> letterCells;
    for (auto& l : g.h().findName("gridletter")) letterCells.insert({l->x, l->y});
    for (size_t i = 0; i < box.size(); ++i) {
      EXPECT_EQ(box[i]->x, board[i]->x) << i;
      EXPECT_EQ(box[i]->y, board[i]->y) << i;
      // The cells of the grid words show; the others are invisible and take no tap.
      const bool used = letterCells.count({box[i]->x, box[i]->y}) > 0;
      EXPECT_EQ(box[i]->alpha, used ? 0.7 : 0) << i;
      EXPECT_EQ(box[i]->hasTouchListener(), used) << i;
    }
    // Every letter of every word has its hidden hint letter, exactly on the board's answer letter.
    size_t letters = 0;
    for (int w = 1; w <= 14; ++w)
      for (int k = 1; k <= 8; ++k)
        if (auto l = g.hint(w, k)) {
          ++letters;
          EXPECT_EQ(l->alpha, 0);
          EXPECT_TRUE(letterCells.count({l->x, l->y}));
        }
    EXPECT_EQ(letters, g.h().findName("gridletter").size());
    EXPECT_EQ(g.coins(), "16");
    EXPECT_EQ(g.object("helptitle").alpha, 0);
    g.screenshot("helpbox-level" + std::to_string(c.shown) + ".png");
    g.tap("removehelpbox");
    EXPECT_TRUE(g.h().findName("helpgrid").empty());
    EXPECT_EQ(g.h().findName("hintletter").size(), letters);  // they outlive the box
  }
}

TEST(Overlays, ALetterIsSoldForTwoCoinsOnlyWhileTheBalanceHasThem) {
  struct Case {
    const char* coins;
    const char* after;      // the balance after two taps on two hidden letters
    int bought;             // letters bought
  };
  const Case cases[] = {{"2", "0", 1}, {"3", "1", 1}, {"5", "1", 2}, {"1", "1", 0}, {"0", "0", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coins);
    LevelsFolder levels{5};
    auto files = filesAt(5);
    files["allcoins.txt"] = c.coins;
    Game g(levels, files);
    g.open("helpbutton");
    EXPECT_EQ(g.coins(), c.coins);
    const plat::DisplayObject& caption = g.object("coinspng");
    const double coinsX = g.object("coinstxt").x, coinsY = g.object("coinstxt").y;
    // Letters 2 and 3 of word 2, on cells no other word has.
    g.tapCell(33);
    g.tapCell(43);
    EXPECT_EQ(g.file("allcoins.txt"), c.after);
    EXPECT_EQ(g.coins(), c.after);
    // The new balance replaces the old one under the caption, at the same place.
    EXPECT_EQ(g.h().findName("coinstxt").size(), 1u);
    EXPECT_EQ(g.object("coinstxt").x, coinsX);
    EXPECT_EQ(g.object("coinstxt").y, coinsY);
    EXPECT_EQ(coinsX, caption.x);
    EXPECT_EQ(g.shared().coinsstackedG, std::stoll(c.after));
    EXPECT_EQ(g.hint(2, 2)->alpha, c.bought >= 1 ? 0.7 : 0);
    EXPECT_EQ(g.hint(2, 3)->alpha, c.bought >= 2 ? 0.7 : 0);
    // A letter already bought costs nothing.
    g.tapCell(33);
    EXPECT_EQ(g.file("allcoins.txt"), c.after);
  }
}

TEST(Overlays, ABoughtLetterStaysOverTheBoardUntilItsWordIsFoundAndGoesWithTheLevel) {
  LevelsFolder levels{5, 6};
  Game g(levels, filesAt(5));
  g.open("helpbutton");
  // A finger that goes down or moves on a cell buys nothing; only the lift does.
  const Point c33 = g.cell(33);
  g.h().touch(plat::Phase::Began, c33.first, c33.second);
  g.h().touch(plat::Phase::Moved, c33.first + 1, c33.second);
  EXPECT_EQ(g.hint(2, 2)->alpha, 0);
  g.h().touch(plat::Phase::Ended, c33.first + 1, c33.second);
  EXPECT_EQ(g.hint(2, 2)->alpha, 0.7);
  g.tapCell(26);  // the last letter of word 1
  EXPECT_EQ(g.file("allcoins.txt"), "12");
  g.screenshot("helpbox.png");
  g.tap("removehelpbox");

  // Over the board, on the board's own cells.
  auto letter = g.hint(2, 2);
  EXPECT_EQ(letter->alpha, 0.7);
  EXPECT_TRUE(letter->effectivelyShown());
  EXPECT_EQ(letter->x, c33.first);
  EXPECT_EQ(letter->y, c33.second);
  g.screenshot("helpbox-closed.png");

  // Opened again: the same letters come back bought, each slot holding one letter.
  g.open("helpbutton");
  EXPECT_EQ(g.hint(2, 2)->alpha, 0.7);
  EXPECT_EQ(g.hint(1, 4)->alpha, 0.7);
  EXPECT_EQ(g.hint(2, 3)->alpha, 0);
  EXPECT_TRUE(letter->removed());
  EXPECT_EQ(g.h().findName("hintletter").size(), 10u);
  g.tap("removehelpbox");

  // The board finds word 2: its letters give way to the board's; the other bought letter stays.
  g.trace(fixture()->words()[1]);
  EXPECT_EQ(g.hint(2, 2)->alpha, 0);
  EXPECT_EQ(g.hint(1, 4)->alpha, 0.7);
  // The next level starts with none.
  auto other = g.hint(1, 4);
  g.trace(fixture()->words()[0]);
  g.trace(fixture()->words()[2]);
  g.tap("nextlvlcircle");
  EXPECT_TRUE(other->removed());
  EXPECT_TRUE(g.h().findName("hintletter").empty());
  g.open("helpbutton");
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(g.hint(1, k)->alpha, 0) << k;
  EXPECT_EQ(g.file("allcoins.txt"), "12");  // the coins spent stay spent
}

TEST(Overlays, FoundWordsShowInTheBoxAndTheirCellsSellOnlyTheOtherWordsLetters) {
  LevelsFolder levels{5};
  auto files = filesAt(5);
  files["savecheckanswer1.txt"] = "1";
  files["answerscounter.txt"] = "1";
  Game g(levels, files);
  g.open("helpbutton");
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(g.hint(1, k)->alpha, 1) << k;
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(g.hint(2, k)->alpha, 0) << k;
  // Cell 26 is word 1's alone: not for sale.
  g.tapCell(26);
  EXPECT_EQ(g.file("allcoins.txt"), "16");
  // Cell 23 carries word 2's first letter and cell 25 word 3's: each sells that one, over word 1's letter.
  g.tapCell(23);
  g.tapCell(25);
  EXPECT_EQ(g.file("allcoins.txt"), "12");
  EXPECT_EQ(g.hint(2, 1)->alpha, 0.7);
  EXPECT_EQ(g.hint(3, 1)->alpha, 0.7);
  EXPECT_EQ(g.hint(1, 1)->alpha, 1);
  g.screenshot("helpbox-found.png");
  // After the close a found word shows only the board's letters: its own hint letters and those on its cells go.
  g.tap("removehelpbox");
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(g.hint(1, k)->alpha, 0) << k;
  EXPECT_EQ(g.hint(2, 1)->alpha, 0);
  EXPECT_EQ(g.hint(3, 1)->alpha, 0);
}

TEST(Overlays, TheSponsorBannerOpensTheSponsorsSiteAndTheBoxStays) {
  LevelsFolder levels{5};
  plat::Settings s;
  s.sponsorHost = "sponsor.example.org";
  Game g(levels, filesAt(5), s);
  g.open("helpbutton");
  const size_t m = g.mark();
  g.tap("sponsorbanner");
  EXPECT_EQ(g.h().urls(), (std::vector<std::string>{"https://sponsor.example.org/"}));
  EXPECT_EQ(g.audio(m), (std::vector<std::string>{kClick + "3"}));
  EXPECT_TRUE(g.exists("helpbox"));
  EXPECT_EQ(g.coins(), "16");
}

// A loopback listener for the probe to reach, or a port on loopback that nothing listens on.
class Loopback {
 public:
  explicit Loopback(bool listening) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&a), len) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
      throw std::runtime_error("no loopback socket");
    port_ = ntohs(a.sin_port);
    if (listening) {
      ::listen(fd_, 4);
    } else {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~Loopback() {
    if (fd_ >= 0) ::close(fd_);
  }
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

TEST(Overlays, TheAdvertOfferLightsWhenAVideoIsReadyAndPlaysOnlyWithTheNetwork) {
  struct Case {
    bool available, network, plays;
  };
  const Case cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.available ? "available" : "none") + (c.network ? ", network" : ", no network"));
    LevelsFolder levels{5};
    Loopback probe(c.network);
    plat::Settings s;
    s.rewardedAvailable = c.available;
    s.probeHost = "127.0.0.1";
    s.probePort = probe.port();
    Game g(levels, filesAt(5), s);
    g.open("helpbutton");
    auto& offer = g.object("adoffer");
    EXPECT_EQ(offer.alpha, 0.5);
    g.h().advance(999);
    EXPECT_EQ(offer.alpha, 0.5);
    g.h().advance(2);
    EXPECT_EQ(offer.alpha, c.available ? 1 : 0.5);
    for (auto& line : g.h().findName("adofferline")) EXPECT_EQ(line->alpha, offer.alpha);
    // A lit offer polls no more.
    const size_t asked = g.calls("ads", "isLoaded", plat::kRewardedVideo);
    g.h().advance(3000);
    EXPECT_EQ(g.calls("ads", "isLoaded", plat::kRewardedVideo), asked + (c.available ? 0 : 3));

    g.h().touch(plat::Phase::Began, offer.x, offer.y);
    EXPECT_EQ(offer.alpha, 0.5);
    g.h().touch(plat::Phase::Ended, offer.x, offer.y);
    EXPECT_EQ(g.calls("ads", "show", plat::kRewardedVideo), c.plays ? 1u : 0u);
    EXPECT_EQ(offer.alpha, 0.5);
    g.h().advance(Game::kAdvertMs + 200);
    EXPECT_EQ(g.coins(), c.plays ? "20" : "16");
    EXPECT_EQ(g.file("allcoins.txt"), c.plays ? "20" : "16");
    // Used, its poll runs again and lights it once the next video can be shown; pressed after it was lit,
    // it stays dim.
    g.h().advance(1000);
    EXPECT_EQ(offer.alpha, c.plays ? 1 : 0.5);
  }
}

// Headless runs with default settings stay on this machine: every host is loopback or none, and the
// advert offer's connectivity check looks up no name.
TEST(Overlays, AHeadlessRunWithDefaultSettingsReachesNothingBeyondLoopback) {
  LevelsFolder levels{5};
  Game g(levels, filesAt(5));
  std::vector<std::string> lookups;
  g.h().platform().net.setResolver([&](const std::string& host) {
    lookups.push_back(host);
    return std::vector<std::string>{};
  });
  const plat::Settings& s = g.h().platform().settings;
  for (const std::string* host : {&s.probeHost, &s.storeHost, &s.privacyHost, &s.sponsorHost})
    EXPECT_TRUE(host->empty() || *host == "127.0.0.1") << *host;
  g.open("helpbutton");
  g.h().advance(1001);
  auto& offer = g.object("adoffer");
  ASSERT_EQ(offer.alpha, 1);
  g.h().tap(offer.x, offer.y);
  g.h().advance(100);
  EXPECT_EQ(lookups, std::vector<std::string>{});
  EXPECT_EQ(g.calls("ads", "show", plat::kRewardedVideo), 0u) << "no probe reads as no network";
}

TEST(Overlays, TheSurveyOfferLightsWhenASurveyIsLoadedAndPaysEightCoins) {
  for (bool available : {true, false}) {
    SCOPED_TRACE(available);
    LevelsFolder levels{5};
    plat::Settings s;
    s.surveyAvailable = available;
    Game g(levels, filesAt(5), s);
    g.open("helpbutton");
    auto& offer = g.object("surveyoffer");
    g.h().advance(1001);
    EXPECT_EQ(offer.alpha, 0.5);
    g.h().advance(500);
    EXPECT_EQ(offer.alpha, available ? 1 : 0.5);
    g.tap("surveyoffer");
    EXPECT_EQ(g.calls("survey", "show"), available ? 1u : 0u);
    EXPECT_EQ(offer.alpha, 0.5);
    for (auto& line : g.h().findName("surveyofferline")) EXPECT_EQ(line->alpha, 0.5);
    g.h().advance(Game::kAdvertMs + 200);
    EXPECT_EQ(g.coins(), available ? "24" : "16");
    EXPECT_EQ(g.file("allcoins.txt"), available ? "24" : "16");
    g.h().advance(1500);
    EXPECT_EQ(offer.alpha, available ? 1 : 0.5);  // the next survey was loaded
  }
}

TEST(Overlays, AnOfferStartsOnItsServicesAnswerNotOnItsLook) {
  LevelsFolder levels{5};
  Loopback probe(true);
  plat::Settings s;
  s.probeHost = "127.0.0.1";
  s.probePort = probe.port();
  Game g(levels, filesAt(5), s);
  g.open("helpbutton");
  // Both still dim: no poll has run yet, though a video can be shown and a survey is loaded.
  ASSERT_EQ(g.object("surveyoffer").alpha, 0.5);
  g.tap("surveyoffer");
  EXPECT_EQ(g.calls("survey", "show"), 1u);
  g.h().advance(Game::kAdvertMs + 200);
  ASSERT_EQ(g.object("adoffer").alpha, 1);
  g.h().touch(plat::Phase::Began, g.object("adoffer").x, g.object("adoffer").y);
  // Lifted elsewhere: no advert, and the offer stays dim.
  g.h().touch(plat::Phase::Ended, 320, 400);
  EXPECT_EQ(g.calls("ads", "show"), 0u);
  g.h().advance(2000);
  EXPECT_EQ(g.object("adoffer").alpha, 0.5);
  g.tap("adoffer");
  EXPECT_EQ(g.calls("ads", "show", plat::kRewardedVideo), 1u);
}

TEST(Overlays, AHintBoxWithoutItsLevelLeavesTheBoardOpen) {
  LevelsFolder none{};
  Game g(none, filesAt(5));
  g.open("helpbutton");
  EXPECT_FALSE(g.exists("helpbox"));
  EXPECT_TRUE(g.shared().activeCheck1);
  EXPECT_EQ(g.shared().coinspng, nullptr);
  g.open("settingsbutton");
  EXPECT_TRUE(g.exists("setbox"));
}

TEST(Overlays, ClosingTheHintBoxStopsBothPolls) {
  LevelsFolder levels{5};
  plat::Settings s;
  s.rewardedAvailable = false;
  s.surveyAvailable = false;
  Game g(levels, filesAt(5), s);
  g.open("helpbutton");
  g.h().advance(1600);
  const size_t ads = g.calls("ads", "isLoaded"), surveys = g.calls("survey", "isLoaded");
  EXPECT_EQ(ads, 1u);
  EXPECT_EQ(surveys, 1u);
  g.tap("removehelpbox");
  g.h().advance(6000);
  EXPECT_EQ(g.calls("ads", "isLoaded"), ads);
  EXPECT_EQ(g.calls("survey", "isLoaded"), surveys);
}

TEST(Overlays, TheSettingsSwitchesStoreTheirSettingAndReachTheirChannels) {
  LevelsFolder levels{5};
  auto files = filesAt(5);
  files["soundontxt.txt"] = "1";
  Game g(levels, files);
  auto& audio = g.h().platform().audio;
  g.open("settingsbutton");
  EXPECT_EQ(g.h().text("Μουσική")->alpha, 1);
  EXPECT_EQ(g.h().text("Ήχοι")->alpha, 0.5);
  g.screenshot("setbox.png");

  // Music: the stored setting, the label and channel 1.
  size_t m = g.mark();
  g.tap("stopMusic");
  EXPECT_EQ(g.file("musicontxt.txt"), "1");
  EXPECT_EQ(g.h().text("Μουσική")->alpha, 0.5);
  EXPECT_EQ(g.audio(m), (std::vector<std::string>{kClick + "2", "pause @1"}));
  m = g.mark();
  g.tap("stopMusic");
  EXPECT_EQ(g.file("musicontxt.txt"), "0");
  EXPECT_EQ(g.h().text("Μουσική")->alpha, 1);
  EXPECT_EQ(g.audio(m), (std::vector<std::string>{kClick + "2", "resume @1"}));

  // Sounds, stored off: on at full volume on channels 2 to 8, then off again; channel 1 keeps its volume.
  // The click starts before the volumes change: heard as they come back, cut short as they go.
  const std::vector<std::string> sounds{kClick + "2", "volume @2", "volume @3", "volume @4",
                                        "volume @5",  "volume @6", "volume @7", "volume @8"};
  const double music = audio.volume(1);
  m = g.mark();
  g.tap("stopSound");
  EXPECT_EQ(g.audio(m), sounds);
  EXPECT_EQ(g.file("soundontxt.txt"), "0");
  EXPECT_EQ(g.h().text("Ήχοι")->alpha, 1);
  for (int ch = 2; ch <= 8; ++ch) EXPECT_EQ(audio.volume(ch), 1) << ch;
  m = g.mark();
  g.tap("stopSound");
  EXPECT_EQ(g.audio(m), sounds);
  EXPECT_EQ(g.file("soundontxt.txt"), "1");
  EXPECT_EQ(g.h().text("Ήχοι")->alpha, 0.5);
  for (int ch = 2; ch <= 8; ++ch) EXPECT_EQ(audio.volume(ch), 0) << ch;
  EXPECT_EQ(audio.volume(1), music);
  EXPECT_TRUE(g.exists("setbox"));
}

TEST(Overlays, TheLeaveButtonTakesTheSameTouchToTheCategoryChooser) {
  LevelsFolder levels{5};
  Game g(levels, filesAt(5));
  g.trace(fixture()->words()[0]);
  g.open("settingsbutton");
  const size_t m = g.mark();
  g.tap("gotoMenu");
  EXPECT_EQ(g.audio(m), (std::vector<std::string>{kClick + "3"}));
  EXPECT_FALSE(g.exists("setbox"));
  EXPECT_TRUE(g.shared().activeCheck1);
  g.h().advance(500);
  EXPECT_EQ(g.h().currentScene(), "categories");
  EXPECT_FALSE(g.shared().tomenufrommodule);
  EXPECT_EQ(g.file("savecheckanswer1.txt"), "0");
  EXPECT_EQ(g.file("chozencategory.txt"), "0");
  EXPECT_EQ(g.file("currentlvll.txt"), "5");
  EXPECT_EQ(g.file("completedlvll.txt"), "4");
}

TEST(Overlays, TheExtraWordsBoxShowsTheStoredCount) {
  LevelsFolder levels{5};
  auto files = filesAt(5);
  files["extrawords.txt"] = "7";
  Game g(levels, files);
  g.open("extrabutton");
  auto count = g.h().text("Έχετε βρει 7 / 10 λέξεις");
  ASSERT_NE(count, nullptr);
  EXPECT_TRUE(count->effectivelyShown());
  EXPECT_EQ(count->fill, (plat::Color{1, 1, 0, 1}));
  EXPECT_EQ(count->fontSize, 37);
  for (const char* line : {"Αν βρείτε λέξη που δεν", "ψάχνουμε, αποθηκεύεται", "εδώ! Για κάθε δέκα λέξεις",
                           "κερδίζετε 16 νομίσματα!", "Ψάξτε κάθε συνδυασμό!"}) {
    EXPECT_TRUE(g.h().text(line)->effectivelyShown()) << line;
    EXPECT_EQ(g.h().text(line)->fontSize, 37) << line;
  }
  EXPECT_EQ(g.h().text("Επιστροφή")->fontSize, 30);
  g.screenshot("extrabox.png");
  g.tap("removesetbox");
  EXPECT_EQ(g.h().text("Έχετε βρει 7 / 10 λέξεις"), nullptr);
  EXPECT_EQ(g.file("extrawords.txt"), "7");
}

}  // namespace
