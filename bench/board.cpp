// The board's cost of a touch: from the event on the wheel to the end of the frame that shows it.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "harness/harness.hpp"
#include "harness/temp_folder.hpp"
#include "levels/grid_layout.hpp"
#include "levels/level_loader.hpp"
#include "platform/sdl/media.hpp"
#include "platform/sdl/painter.hpp"

namespace fs = std::filesystem;

namespace {

// The busiest level of 300 cells among the resources, by answer letters; else the test fixture on a 300-cell level.
struct BusyLevel {
  zelvora::TempFolder dir{"zelvora-bench-board"};
  int level = 0;
  size_t letters = 0;
};

std::unique_ptr<BusyLevel> busiestLevel() {
  auto out = std::make_unique<BusyLevel>();
  const fs::path levels = fs::path(ZELVORA_SOURCE_DIR) / "resources/levels";
  fs::create_directories(out->dir / "levels/levelsl");
  std::error_code ec;
  for (auto it = fs::directory_iterator(levels / "levelsl", ec); !ec && it != fs::directory_iterator(); ++it) {
    try {
      const std::string stem = it->path().stem().string();
      const int n = std::stoi(stem.substr(std::string("levell").size()));
      if (zelvora::levels::grid_shape(1, n).cells != 300) continue;
      auto t = zelvora::levels::read_level(levels, "levelsl.levell" + std::to_string(n));
      size_t letters = 0;
      for (int w = 1; w <= 14; ++w) letters += t->board_cells(w).size();
      if (letters > out->letters) {
        out->letters = letters;
        out->level = n;
      }
    } catch (const std::exception&) {
    }
  }
  if (out->level) {
    fs::copy_file(levels / "levelsl" / ("levell" + std::to_string(out->level) + ".json"),
                  out->dir / "levels/levelsl" / ("levell" + std::to_string(out->level) + ".json"));
    return out;
  }
  // The fixture's cells renumbered for a 20-wide grid.
  std::ifstream in(fs::path(ZELVORA_SOURCE_DIR) / "tests/fixtures/levels/levelsl/levell2.json");
  auto j = nlohmann::ordered_json::parse(in);
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key().rfind("positionletters", 0) == 0 && it.value().get<int>() > 0) {
      const int c = it.value().get<int>();
      it.value() = zelvora::levels::cell_row(c, 10) * 20 + zelvora::levels::cell_column(c, 10) + 1;
      ++out->letters;
    }
  out->level = 433;
  std::ofstream(out->dir / "levels/levelsl/levell433.json") << j.dump(1);
  return out;
}

// From a touch event on the wheel to the end of the frame that shows it, drawn by the software renderer.
void touchToFrame(benchmark::State& state) {
  auto busy = busiestLevel();
  zelvora::HarnessOptions options;
  options.resourceRoots = {busy->dir.path(), ZELVORA_BUILT_RESOURCES_DIR, fs::path(ZELVORA_SOURCE_DIR) / "resources"};
  zelvora::Harness h(std::move(options));
  auto& store = h.platform().store;
  store.save("chozencategory.txt", 1);
  store.save("currentlvll.txt", busy->level);
  h.platform().scenes.gotoScene("game");
  h.platform().settle();
  h.advance(100);

  plat::Resources resources(h.platform().resources.roots());
  plat::sdl::Media media(resources);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 640, 960, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  {
    plat::sdl::Painter painter(media);
    auto tile = h.named("wheeltile1");
    const double x0 = tile->x, y0 = tile->y;
    h.touch(plat::Phase::Began, x0, y0);
    std::vector<double> ms;
    int step = 0;
    for (auto _ : state) {
      // Back and forth between the wheel's top and its centre: the band is drawn again at every move.
      const double t = (step++ % 40) / 40.0;
      const auto t0 = std::chrono::steady_clock::now();
      h.touch(plat::Phase::Moved, x0, y0 + 150 * (t < 0.5 ? t : 1 - t));
      h.advance(zelvora::Harness::kFrameMs);
      painter.draw(renderer, h.platform().display);
      SDL_RenderFlush(renderer);
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    h.touch(plat::Phase::Ended, x0, y0);
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
    state.counters["level"] = busy->level;
    state.counters["letters"] = static_cast<double>(busy->letters);
    state.counters["cells"] = static_cast<double>(h.findName("gridbox").size());
    painter.clear();
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}
BENCHMARK(touchToFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
