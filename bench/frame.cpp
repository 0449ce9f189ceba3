// Frame time of the software renderer on the game's own busiest screens, against the 60 fps budget.
// Each screen is reached through the headless harness and drawn by the painter the window uses, at the
// content size and at a phone's 1080 x 1920. Two figures for each: a frame while the screen moves as a
// player moves it, and a frame drawn anew with nothing kept from the last one (a screen's first frame, a
// cross-fade's frames, and what every frame cost before the painter kept its unchanged bottom).
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "harness/harness.hpp"
#include "harness/temp_folder.hpp"
#include "levels/grid_layout.hpp"
#include "levels/level_loader.hpp"
#include "platform/resources.hpp"
#include "platform/scene.hpp"
#include "platform/sdl/media.hpp"
#include "platform/sdl/painter.hpp"
#include "state/progress.hpp"

namespace fs = std::filesystem;
using zelvora::Harness;

namespace {

constexpr double kBudgetMs = 1000.0 / 60;
constexpr int kFrames = 240;  // per screen, size and kind; the median is printed
constexpr int kRuns = 3;      // whole passes over every screen; the median of their medians counts

struct Size {
  int w, h;
  double goal;  // of the budget
};
const Size kSizes[] = {{640, 960, 0.25}, {1080, 1920, 0.5}};

// The committed level of category 1 (the one with most levels, so the longest chooser) with the largest
// grid and, among those, the most answer letters.
int busiestLevel() {
  const fs::path levels = fs::path(ZELVORA_SOURCE_DIR) / "resources/levels";
  const auto& category = zelvora::progress::category(1);
  int best = 0, bestCells = 0;
  size_t bestLetters = 0;
  for (int n = 1; n <= category.count; ++n) {
    try {
      const int cells = zelvora::levels::grid_shape(1, n).cells;
      if (cells < bestCells) continue;
      auto t = zelvora::levels::read_level(levels, category.prefix + std::to_string(n));
      size_t letters = 0;
      for (int w = 1; w <= 14; ++w) letters += t->board_cells(w).size();
      if (cells > bestCells || letters > bestLetters) {
        best = n;
        bestCells = cells;
        bestLetters = letters;
      }
    } catch (const std::exception&) {
    }
  }
  return best;
}

// The app past its start to the menu, the consent question answered.
std::unique_ptr<Harness> started(const zelvora::TempFolder& docs) {
  std::ofstream(docs / "gdprcheckz2.txt", std::ios::binary) << "2";
  plat::Settings s;
  s.documents = docs.path();
  auto h = std::make_unique<Harness>(zelvora::HarnessOptions{.settings = s});
  h->advance(3500);
  return h;
}

void enter(Harness& h, const std::string& scene) {
  h.platform().scenes.gotoScene(scene);
  h.platform().settle();
  h.advance(plat::Scenes::kCrossFadeMs + 1500);
}

// One screen: how to reach it, and what a player does to it every frame (given the frame's number).
struct Screen {
  std::string name;
  std::function<void(Harness&)> open;
  std::function<void(Harness&, int)> move;
};

// A finger back and forth between a wheel tile and the wheel's centre: the band is drawn again at every move.
std::function<void(Harness&, int)> tracing() {
  return [](Harness& h, int frame) {
    auto tile = h.named("wheeltile1");
    auto base = h.named("wheelbase");
    if (!tile || !base) return;
    if (frame == 0) h.touch(plat::Phase::Began, tile->x, tile->y);
    const double t = (frame % 40) / 40.0, k = t < 0.5 ? 2 * t : 2 - 2 * t;
    h.touch(plat::Phase::Moved, tile->x + (base->x - tile->x) * k, tile->y + (base->y - tile->y) * k);
  };
}

// Where nothing on the screen follows a finger: a small box on top, moved every frame, stands for what
// moves over a still screen (a pressed button, a pop).
void marker(Harness& h, int frame) {
  auto found = h.findName("benchmarker");
  plat::ObjectPtr m = found.empty() ? nullptr : found.front();
  if (!m) {
    m = h.platform().display.newRect(nullptr, 320, 480, 40, 40);
    m->fill = {1, 0, 0, 0.5};
    m->name = "benchmarker";
  }
  m->x = 300 + frame % 40;
}

std::vector<Screen> screens(int level) {
  std::map<std::string, std::string> board{{"chozencategory.txt", "1"},
                                           {"currentlvll.txt", std::to_string(level)},
                                           {"completedlvll.txt", std::to_string(level - 1)},
                                           {"allcoins.txt", "500"}};
  // Half the words found, so that the grid shows letters as well as empty cells.
  for (int k = 1; k <= 14; ++k) board.emplace(zelvora::progress::foundWordFile(k), k <= 7 ? "1" : "0");
  return {
      {"menu", [](Harness&) {}, marker},
      {"listlevels",
       [](Harness& h) {
         h.platform().store.save("chozencategory.txt", 1);
         h.platform().store.save("completedlvll.txt", 216);
         enter(h, "listlevels");
       },
       // The list dragged up and down by a finger.
       [](Harness& h, int frame) {
         if (frame == 0) h.touch(plat::Phase::Began, 320, 600);
         const double t = (frame % 60) / 60.0, k = t < 0.5 ? 2 * t : 2 - 2 * t;
         h.touch(plat::Phase::Moved, 320, 600 - 300 * k);
       }},
      {"board level " + std::to_string(level),
       [board](Harness& h) {
         for (const auto& [name, value] : board) h.platform().store.save(name, value);
         enter(h, "game");
       },
       tracing()},
      {"board with the hint box",
       [board](Harness& h) {
         for (const auto& [name, value] : board) h.platform().store.save(name, value);
         enter(h, "game");
         if (auto b = h.named("helpbutton")) h.tap(b->x, b->y);
         h.advance(1000);
       },
       marker},
  };
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Median ms of a frame: the player's move, the platform's step and the drawing, as the window loop does them.
double measure(Harness& h, const Screen& screen, const Size& size, bool fresh) {
  plat::Resources resources(h.platform().resources.roots());
  plat::sdl::Media media(resources);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size.w, size.h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "bench: no software renderer (%s)\n", SDL_GetError());
    std::exit(1);
  }
  std::vector<double> ms;
  {
    plat::sdl::Painter painter(media);
    painter.draw(renderer, h.platform().display);  // textures made once, as after a screen's first frame
    for (int i = 0; i < kFrames; ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      if (fresh) painter.forget();
      else screen.move(h, i);
      h.advance(Harness::kFrameMs);
      painter.draw(renderer, h.platform().display);
      SDL_RenderFlush(renderer);
      media.trim();
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    if (!fresh) h.touch(plat::Phase::Cancelled, 0, 0);
    for (auto& m : h.findName("benchmarker")) m->removeSelf();
    painter.clear();
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  return median(ms);
}

}  // namespace

// An argument keeps only the screens whose name holds it.
int main(int argc, char** argv) {
  const int level = busiestLevel();
  if (!level) {
    std::fprintf(stderr, "bench: no committed level of category 1 could be read\n");
    return 1;
  }
  auto list = screens(level);
  if (argc > 1)
    std::erase_if(list, [&](const Screen& s) { return s.name.find(argv[1]) == std::string::npos; });
  // results[screen][size][fresh]: one median per run.
  std::map<std::string, std::map<std::string, std::map<bool, std::vector<double>>>> results;
  for (int run = 0; run < kRuns; ++run)
    for (const auto& screen : list) {
      zelvora::TempFolder docs{"zelvora-bench-frame"};
      auto h = started(docs);
      screen.open(*h);
      size_t objects = 0;
      plat::walk(h->platform().display.stage(), [&](const plat::DisplayObject&, int) { ++objects; });
      if (run == 0) std::printf("%s: scene %s, %zu objects\n", screen.name.c_str(), h->currentScene().c_str(), objects);
      for (const Size& size : kSizes)
        for (bool fresh : {false, true})
          results[screen.name][std::to_string(size.w) + "x" + std::to_string(size.h)][fresh].push_back(
              measure(*h, screen, size, fresh));
    }
  std::printf("\nfraction of the %.1f ms budget (median ms), median of %d runs of %d frames each\n", kBudgetMs, kRuns,
              kFrames);
  for (const auto& screen : list)
    for (const Size& size : kSizes) {
      auto& r = results[screen.name][std::to_string(size.w) + "x" + std::to_string(size.h)];
      const double moving = median(r[false]), first = median(r[true]);
      std::printf("%-26s %4dx%-4d  moving %.3f (%5.2f ms)%s   drawn anew %.3f (%5.2f ms)\n", screen.name.c_str(),
                  size.w, size.h, moving / kBudgetMs, moving, moving / kBudgetMs <= size.goal ? " ok  " : " OVER",
                  first / kBudgetMs, first);
    }
  std::printf("goal: moving at most 0.25 at 640x960, 0.5 at 1080x1920\n");
  return 0;
}
