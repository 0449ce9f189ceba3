// Frame time of the software renderer on a scene as heavy as the busiest board, against the 60 fps budget.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "platform/display.hpp"
#include "platform/resources.hpp"
#include "platform/sdl/media.hpp"
#include "platform/sdl/painter.hpp"
#include "platform/sdl/pixels.hpp"

namespace fs = std::filesystem;

namespace {

constexpr double kBudgetMs = 1000.0 / 60;
constexpr double kGoal = 0.25;  // of the budget, at 640 x 960
const char* const kBackground = "bench-background.png";
const char* const kLetters = "ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ";

// Median frame time (ms) of each output size, printed after the run.
std::map<std::string, double> medians;

// A full-screen picture with detail in every pixel, so that it costs what a real background costs.
fs::path writeBackground() {
  fs::path dir = fs::temp_directory_path() / ("zelvora-bench-" + std::to_string(getpid()));
  fs::create_directories(dir);
  plat::sdl::Pixels p{640, 960, {}};
  p.rgba.resize(640 * 960 * 4);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      std::uint8_t* px = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
      px[0] = static_cast<std::uint8_t>(40 + (x * 7 + y * 3) % 60);
      px[1] = static_cast<std::uint8_t>(60 + y * 120 / p.height);
      px[2] = static_cast<std::uint8_t>(120 + (x ^ y) % 80);
      px[3] = 255;
    }
  if (!plat::sdl::writePng(p, dir / kBackground)) std::fprintf(stderr, "bench: the background was not written\n");
  return dir;
}

// The UTF-8 letter number i of the Greek capitals.
std::string letter(size_t i) {
  std::string all = kLetters;
  size_t n = all.size() / 2;  // two bytes each
  return all.substr((i % n) * 2, 2);
}

// Background, a 20 x 15 grid of rounded cells with 100 letters in them, the wheel of 8 letter circles and
// the traced line over it.
void buildBoard(plat::Display& d) {
  auto bg = d.newImageRect(nullptr, kBackground, 640, 960);
  bg->x = 320;
  bg->y = 480;

  auto grid = d.newGroup();
  const int cols = 15, rows = 20;
  const double cell = 30, gap = 2, left = 320 - cols * (cell + gap) / 2, top = 40;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      double x = left + c * (cell + gap) + cell / 2, y = top + r * (cell + gap) + cell / 2;
      auto box = d.newRoundedRect(grid.get(), x, y, cell, cell, 6);
      box->fill = {0.95, 0.93, 0.85, 0.9};
      box->stroke = {0.3, 0.25, 0.2, 1};
      box->strokeWidth = 1.5;
      int index = r * cols + c;
      if (index % 3 == 0 && index / 3 < 100) {
        auto t = d.newText(grid.get(), {.text = letter(index), .x = x, .y = y, .font = "ubuntub.ttf",
                                        .fontSize = 22, .align = plat::Align::Center});
        t->fill = {0.15, 0.1, 0.1, 1};
      }
    }

  auto wheel = d.newGroup();
  wheel->x = 320;
  wheel->y = 820;
  auto disc = d.newCircle(wheel.get(), 0, 0, 125);
  disc->fill = {1, 1, 1, 0.35};
  std::vector<std::pair<double, double>> at;
  for (int i = 0; i < 8; ++i) {
    double a = i * std::numbers::pi / 4;
    double x = 95 * std::cos(a), y = 95 * std::sin(a);
    at.emplace_back(x, y);
    auto c = d.newCircle(wheel.get(), x, y, 28);
    c->fill = {0.98, 0.6, 0.2, 1};
    c->stroke = {1, 1, 1, 1};
    c->strokeWidth = 3;
    d.newText(wheel.get(), {.text = letter(i * 5), .x = x, .y = y, .font = "ubuntub.ttf",
                                     .fontSize = 36, .align = plat::Align::Center});
  }
  auto trace = d.newLine(wheel.get(), at[0].first, at[0].second, at[3].first, at[3].second);
  for (int i : {5, 6, 2}) trace->append(at[i].first, at[i].second);
  trace->strokeWidth = 10;
  trace->stroke = {1, 0.8, 0.1, 0.8};
  for (int i = 0; i < 8; ++i) {
    auto sep = d.newLine(grid.get(), left, top + i * 80, 640 - left, top + i * 80);
    sep->strokeWidth = 2;
  }
}

void frame(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  fs::path dir = writeBackground();
  {
    plat::Resources resources({dir, ZELVORA_BUILT_RESOURCES_DIR, std::string(ZELVORA_SOURCE_DIR) + "/resources"});
    plat::sdl::Media media(resources);
    plat::Display display(media);
    buildBoard(display);

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
      state.SkipWithError(SDL_GetError());
    } else {
      plat::sdl::Painter painter(media);
      std::vector<double> ms;
      for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        painter.draw(renderer, display);
        SDL_RenderFlush(renderer);
        media.trim();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
      }
      std::sort(ms.begin(), ms.end());
      double median = ms.empty() ? 0 : ms[ms.size() / 2];
      medians[std::to_string(w) + "x" + std::to_string(h)] = median;
      state.counters["median_ms"] = median;
      state.counters["of_budget"] = median / kBudgetMs;
      painter.clear();
      SDL_DestroyRenderer(renderer);
    }
    if (surface) SDL_FreeSurface(surface);
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}

BENCHMARK(frame)->Args({640, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  if (SDL_Init(0) != 0 || TTF_Init() != 0) {
    std::fprintf(stderr, "bench: SDL did not start: %s\n", SDL_GetError());
    return 1;
  }
  IMG_Init(IMG_INIT_PNG);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (auto& [size, median] : medians)
    std::printf("frame %s: median %.2f ms, %.3f of the %.1f ms budget%s\n", size.c_str(), median, median / kBudgetMs,
                kBudgetMs, size == "640x960" ? (median / kBudgetMs <= kGoal ? " (goal 0.25: met)" : " (goal 0.25: not met)") : "");
  IMG_Quit();
  TTF_Quit();
  SDL_Quit();
  return 0;
}
