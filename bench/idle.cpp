// What a still screen costs: the CPU time of the game's real window on a virtual X server over 10 s on the
// menu and on a board, as a fraction of one core, beside a bare SDL loop that only waits for events.
// usage: bench_idle [GAME]   (GAME: the game's executable, by default this build's)
#include <SDL.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "harness/process.hpp"
#include "harness/temp_folder.hpp"
#include "harness/xserver.hpp"
#include "state/progress.hpp"

namespace fs = std::filesystem;
namespace process = zelvora::process;

namespace {

constexpr int kSettleMs = 4000;   // the screen's entry, its timers and fades, before the count starts
constexpr int kMeasureMs = 10000;
constexpr int kRuns = 3;          // the median is printed

// A window that shows one frame and then only waits for events, as the least any SDL program costs.
int bareLoop() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 480, 720, 0);
  SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, 0) : nullptr;
  if (!r) return 1;
  SDL_RenderClear(r);
  SDL_RenderPresent(r);
  for (SDL_Event e; SDL_WaitEvent(&e) && e.type != SDL_QUIT;) {
  }
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(w);
  SDL_Quit();
  return 0;
}

// User and system CPU time of a process so far, in seconds.
double cpuSeconds(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), {});
  auto close = stat.rfind(')');  // the name may hold spaces
  if (close == std::string::npos) return -1;
  std::istringstream rest(stat.substr(close + 2));
  std::string field;
  unsigned long long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) utime = std::stoull(field);
    if (i == 15) stime = std::stoull(field);
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

struct Case {
  std::string name;
  std::map<std::string, std::string> files;  // in the documents folder; none for the bare loop
  bool bare = false;
};

// The fraction of a core the process used over the measured span, or -1 when it did not run.
double measure(const Case& c, const std::string& game, const std::string& self, const std::string& display) {
  zelvora::TempFolder docs{"zelvora-bench-idle"};
  for (const auto& [name, text] : c.files) std::ofstream(docs / name, std::ios::binary) << text;
  const std::vector<std::string> argv =
      c.bare ? std::vector<std::string>{self, "--bare"} : std::vector<std::string>{game, "--docs", docs.path().string()};
  auto child = process::Child::start(
      argv, {.env = {{"DISPLAY", display}, {"SDL_VIDEODRIVER", "x11"}, {"SDL_AUDIODRIVER", "dummy"}},
             .err = docs / "err.txt"});
  if (!child) return -1;
  std::this_thread::sleep_for(std::chrono::milliseconds(kSettleMs));
  const double before = cpuSeconds(child->pid());
  const auto t0 = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::milliseconds(kMeasureMs));
  const double after = cpuSeconds(child->pid());
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  const bool ran = child->running() && before >= 0 && after >= 0;
  child->signal(SIGTERM);
  child->wait(10000);
  if (!ran) std::fprintf(stderr, "bench: %s did not keep running:\n%s", c.name.c_str(),
                         process::readFile(docs / "err.txt").c_str());
  return ran ? (after - before) / wall : -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--bare") return bareLoop();
  const std::string game = argc > 1 ? argv[1] : std::string(ZELVORA_BINARY_DIR) + "/zelvora";
  const std::string self = fs::read_symlink("/proc/self/exe").string();

  std::string why;
  zelvora::XServer x = zelvora::startXvfb(why);
  if (!x.child) {
    std::fprintf(stderr, "bench: no virtual X server: %s\n", why.c_str());
    return 1;
  }
  // The consent question answered, so that the start leads to the menu; music and sounds off, since the
  // mixer's own work goes on whatever the screen does (one case keeps the music on to show it).
  const std::string on = std::to_string(zelvora::progress::kOn), off = std::to_string(zelvora::progress::kOff);
  const std::map<std::string, std::string> menu{
      {"gdprcheckz2.txt", "2"}, {zelvora::progress::kMusicFile, off}, {zelvora::progress::kSoundFile, off}};
  std::map<std::string, std::string> board = menu;
  board.insert({{"chozencategory.txt", "1"}, {"currentlvll.txt", "166"}, {"completedlvll.txt", "165"}});
  std::map<std::string, std::string> music = menu;
  music[zelvora::progress::kMusicFile] = on;
  const std::vector<Case> cases = {{"bare SDL loop", {}, true},
                                   {"menu", menu},
                                   {"board (level 166)", board},
                                   {"menu, music on", music}};

  std::printf("CPU time over %d s, as a fraction of one core (median of %d runs), game: %s\n", kMeasureMs / 1000,
              kRuns, game.c_str());
  for (const Case& c : cases) {
    std::vector<double> f;
    for (int i = 0; i < kRuns; ++i) f.push_back(measure(c, game, self, x.name()));
    std::sort(f.begin(), f.end());
    std::printf("%-20s %.3f   (runs:", c.name.c_str(), f[f.size() / 2]);
    for (double v : f) std::printf(" %.3f", v);
    std::printf(")\n");
    std::fflush(stdout);
  }
  std::printf("goal: the menu and the board at most 0.02\n");
  return 0;
}
