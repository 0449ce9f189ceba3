// The game board's scene: its state and objects; each concern's code lives in the file named after it.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/rules.hpp"
#include "levels/level_table.hpp"
#include "overlays/moduleextra.hpp"
#include "overlays/modulehelp.hpp"
#include "overlays/modulesettings.hpp"
#include "platform/platform.hpp"
#include "state/progress.hpp"
#include "state/shared.hpp"

namespace zelvora {
class App;
}

namespace zelvora::board {

inline constexpr int kCategories = progress::kCategoryCount;
inline constexpr int kTraceLines = 2 * kTiles;
inline constexpr int kWarnings = 3;
inline constexpr double kWarningMs = 1000;
inline constexpr double kPopMs = 1000;
inline const std::string kFont = "ubuntub.ttf";
// The solved board's disc: the ordinary prompt.
inline const char* const kNextLevelLines[] = {"Πατήστε εδώ για", "την επόμενη πίστα!"};

// Sound channels of the board, by the app's channel map.
inline constexpr int kMusicChannel = channels::kMusic, kClickChannel = channels::kButtonClick,
                     kPickChannel = channels::kTileAdded, kWrongChannel = channels::kWrongWord,
                     kWinChannel = channels::kLevelSolved, kFoundChannel = channels::kWordFound,
                     kExtraChannel = channels::kExtraWord;

class Board : public plat::Scene {
 public:
  // Entering the scene: the module load reads the progress values and chooses the level.
  explicit Board(App& app);
  ~Board() override;

  void create(plat::Group& view) override;
  void show(plat::ScenePhase phase) override;
  void hide(plat::ScenePhase phase) override;

 private:
  using TextPtr = std::shared_ptr<plat::Text>;
  using CirclePtr = std::shared_ptr<plat::Circle>;
  using LinePtr = std::shared_ptr<plat::Line>;

  // game.cpp: lifecycle, furniture, the circular buttons and the leave request.
  void loadOverlays();
  void chooseLevel();
  void makeFurniture();
  bool openBox(const plat::TouchEvent& e, void (Board::*open)());
  void opensetbox() { modulesettings_->setbox(); }
  void openhelpbox() { modulehelp_->helpbox(); }
  void openextrabox() { moduleextra_->extrabox(); }
  bool tomenucheck(const plat::TouchEvent& e);
  void clearFoundFiles();
  long long read(const std::string& file) const { return progress::read(p_.store, file); }
  void save(const std::string& file, long long value) { p_.store.save(file, value); }
  void play(int sound, int channel);
  void cancelPending();

  // builder.cpp
  void buildboard();
  void makeLabel();
  void makeFactsTitleQuestion();
  void placeTiles();
  void makeWheelLetters();
  void showLevelError();
  int levelNumber() const;  // the level in play as the board numbers it
  int count() const;        // of the chosen category

  // grid.cpp
  void buildGrid();
  void removeGrid();

  // answers.cpp
  void makeAnswerLetters();
  void removeAnswerLetters();
  void restorefound();

  // wheel.cpp
  bool tileTouch(int k, const plat::TouchEvent& e);
  void paintLit(int k);
  void paintIdle(int k);

  // trace.cpp
  void drawLine(int k, const plat::TouchEvent& e);
  static double linelength(const plat::Line& line);
  void drawGuide(int k, double x, double y);
  void drawBand(int k, double length);
  void turnBand(int k, double x, double y);
  void setTraceLine(int slot, LinePtr line);
  void removeTraceLine(int slot);
  // The word box over the wheel and the traced word in it, made anew (on the stage unless a parent is given).
  void remakeWordBox(plat::Group* parent = nullptr);
  void remakeWordText(plat::Group* parent = nullptr);
  void resetTraceObjects();
  // Ends a live trace without a word check.
  void dropTrace();

  // wordcheck.cpp
  void checkword();
  void showWarning(int n);
  void acceptExtraWord(const CheckStep& step);
  void revealWord(int k, int foundcount);
  void pop(const plat::ObjectPtr& obj);

  // completion.cpp
  void levelSolved();
  void advancelevel();
  bool gonextlvl(const plat::TouchEvent& e);
  void offerInterstitial();

  App& app_;
  plat::Platform& p_;
  Shared& shared_;
  plat::Ads* ads_;

  // The module's state, read at every entry.
  Numbered<plat::SoundPtr, 6> allasounds_{};
  Numbered<int, kCategories> currentlvl_{}, completedlvl_{};
  int chozencategory_ = 0;
  Play play_;
  std::shared_ptr<const levels::LevelTable> leveltable_;
  std::string levelError_;  // why no level is in play
  LevelRules rules_;
  std::unique_ptr<overlays::ModuleSettings> modulesettings_;
  std::unique_ptr<overlays::ModuleHelp> modulehelp_;
  std::unique_ptr<overlays::ModuleExtra> moduleextra_;
  Trace trace_;
  Numbered<LinePtr, kTraceLines> tracelines_{};
  Numbered<std::pair<double, double>, kTiles> initial_{};  // each trace listener's tile centre

  // The furniture of create.
  std::shared_ptr<plat::Group> backlayer_, circlelayer_;
  CirclePtr wheelbase_, settingsbutton_, helpbutton_, extrabutton_, nextlvlcircle_;
  Numbered<CirclePtr, kTiles> wheeltiles_{};
  std::shared_ptr<plat::Rect> warningbar_, madewordbox_;
  Numbered<TextPtr, kWarnings> warningtexts_{};
  Numbered<TextPtr, 2> nextlvltexts_{};
  TextPtr onscreenword_;

  // What a build makes.
  TextPtr levellabel_, titletext_, questiontext_;
  Numbered<TextPtr, levels::kFactLines> facttexts_{};
  Numbered<TextPtr, kTiles> wheelletters_{};
  TileLetters alphabet_{};
  std::vector<std::shared_ptr<plat::Rect>> gridboxes_;  // by cell number, from 1
  Numbered<std::array<TextPtr, kTiles + 1>, kGridWords> gridletters_{};
  std::vector<TextPtr> errorTexts_;

  // Listeners and pending work of this visit.
  std::vector<plat::Touch::ListenerId> globals_;
  std::vector<plat::Timers::Id> timers_;
};

}  // namespace zelvora::board
