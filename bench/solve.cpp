// A solve's cost to the player: from the lift that spells a level's last word to the end of the next frame
// (drawn by the software renderer), with the documents folder on the disk and on tmpfs, beside the same
// solve's saves written one after another in the lift as the game did before; how many save files
// a solve replaces; and the window in which a kill leaves the solve half on disk, seen through inotify
// from the first of its renames to the last. Prints medians of several solves.
#include <SDL.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "harness/harness.hpp"
#include "harness/temp_folder.hpp"
#include "levels/level_check.hpp"
#include "levels/level_loader.hpp"
#include "platform/sdl/media.hpp"
#include "platform/sdl/painter.hpp"
#include "platform/store.hpp"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kLevel = 1, kRounds = 9;

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

std::map<std::string, ino_t> inodes(const fs::path& folder) {
  std::map<std::string, ino_t> out;
  for (const auto& e : fs::directory_iterator(folder)) {
    struct stat st {};
    if (::stat(e.path().c_str(), &st) == 0) out[e.path().filename().string()] = st.st_ino;
  }
  return out;
}

struct Solve {
  double liftMs = 0, eventMs = 0, frameMs = 0, oldSavesMs = 0;
  int replaced = 0, saves = 0;
  // From the solve's first rename (its first cleared flag) to its last, to completedlvll.txt's, and from that
  // to currentlvll.txt's.
  double windowMs = 0, toCompletedMs = 0, completedToCurrentMs = 0;
};

// The moments at which files are renamed into a folder, as inotify reports them.
class RenameWatch {
 public:
  explicit RenameWatch(const fs::path& folder) : fd_(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK)) {
    if (fd_ >= 0) ::inotify_add_watch(fd_, folder.c_str(), IN_MOVED_TO);
    thread_ = std::thread([this] { run(); });
  }
  ~RenameWatch() { stop(); }
  // Stops watching; the renames seen, in order, with their times.
  const std::vector<std::pair<std::string, Clock::time_point>>& stop() {
    if (thread_.joinable()) {
      stopping_ = true;
      thread_.join();
      ::close(fd_);
    }
    return seen_;
  }

 private:
  void run() {
    alignas(inotify_event) char buffer[8192];
    for (;;) {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 5) > 0) {
        const auto now = Clock::now();
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        for (ssize_t at = 0; at < n;) {
          auto* e = reinterpret_cast<inotify_event*>(buffer + at);
          if (e->len) seen_.emplace_back(e->name, now);
          at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        }
      } else if (stopping_) {
        return;
      }
    }
  }

  int fd_;
  std::atomic<bool> stopping_ = false;
  std::vector<std::pair<std::string, Clock::time_point>> seen_;
  std::thread thread_;
};

bool solveFile(const std::string& name) {
  return name.rfind("savecheckanswer", 0) == 0 || name == "answerscounter.txt" || name == "completedlvll.txt" ||
         name == "currentlvll.txt" || name == "adzcounter.txt";
}

// One solve of level 1 in a fresh documents folder under `parent`, every word but the last already found.
Solve solveOnce(const fs::path& parent, const std::vector<std::string>& words, SDL_Renderer* renderer) {
  const fs::path docs = parent / "documents";
  fs::remove_all(docs);
  fs::create_directories(docs);
  zelvora::Harness h({.settings = {.documents = docs}});
  auto& p = h.platform();
  p.store.save("chozencategory.txt", 1);
  p.store.save("currentlvll.txt", kLevel);
  p.store.save("completedlvll.txt", kLevel - 1);
  const int n = static_cast<int>(words.size());
  for (int k = 1; k <= 14; ++k) p.store.save("savecheckanswer" + std::to_string(k) + ".txt", k < n ? 1 : 0);
  p.store.save("answerscounter.txt", n - 1);
  p.scenes.gotoScene("game");
  p.settle();
  h.advance(100);

  std::vector<std::string> wheel;
  for (int k = 1; k <= 8; ++k)
    if (auto t = h.named("wheelletter" + std::to_string(k))) wheel.push_back(static_cast<plat::Text&>(*t).text);
  auto tiles = zelvora::levels::tiles_for_word(wheel, words.back());
  auto base = h.named("wheelbase");
  if (!tiles || !base) return {};
  auto at = [&](int k) {
    auto t = h.named("wheeltile" + std::to_string(k));
    return std::pair{t->x, t->y};
  };
  std::vector<zelvora::Harness::Point> path{at(tiles->front()), {at(tiles->front()).first + 3, at(tiles->front()).second}};
  for (size_t i = 1; i < tiles->size(); ++i) {
    path.push_back({base->x, base->y});
    path.push_back(at((*tiles)[i]));
  }
  // Everything but the lift goes through the harness, a frame drawn after each step as the window draws
  // them, so that the painter holds what it holds in the game when the finger lifts.
  plat::sdl::Media media(p.resources);
  plat::sdl::Painter painter(media);
  auto frame = [&] {
    h.advance(zelvora::Harness::kFrameMs);
    painter.draw(renderer, p.display, false);
  };
  frame();
  h.touch(plat::Phase::Began, path.front().first, path.front().second);
  frame();
  for (size_t i = 1; i < path.size(); ++i) {
    h.touch(plat::Phase::Moved, path[i].first, path[i].second);
    frame();
  }
  frame();
  const auto before = inodes(docs);

  Solve s;
  RenameWatch watch(docs);
  const auto t0 = Clock::now();
  p.touch.dispatch(plat::Phase::Ended, path.back().first, path.back().second);
  p.settle();
  s.eventMs = msSince(t0);
  h.backend().frame(h.now() + zelvora::Harness::kFrameMs);
  painter.draw(renderer, p.display);
  SDL_RenderFlush(renderer);
  s.liftMs = msSince(t0);
  // The frame after it, for what any frame of the solved board costs to draw.
  const auto t2 = Clock::now();
  h.backend().frame(h.now() + zelvora::Harness::kFrameMs);
  painter.draw(renderer, p.display);
  SDL_RenderFlush(renderer);
  s.frameMs = msSince(t2);
  painter.clear();

  p.files.flush();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the last events reach the watch
  {
    std::optional<Clock::time_point> first, last, completed, current;
    for (const auto& [name, at] : watch.stop()) {
      // The solve starts at the first cleared flag: savecheckanswer1.txt held 1 (only the find of the last
      // word, a save of its own, comes before it).
      if (!solveFile(name) || (!first && name != "savecheckanswer1.txt")) continue;
      if (!first) first = at;
      last = at;
      if (name == "completedlvll.txt") completed = at;
      if (name == "currentlvll.txt") current = at;
    }
    auto ms = [](Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
    if (first) s.windowMs = ms(*first, *last);
    if (first && completed) s.toCompletedMs = ms(*first, *completed);
    if (completed && current) s.completedToCurrentMs = ms(*completed, *current);
  }
  if (p.store.load("currentlvll.txt") != std::to_string(kLevel + 1)) {
    std::fprintf(stderr, "bench: the level was not solved\n");
    return {};
  }
  for (const auto& [name, inode] : inodes(docs)) s.replaced += before.count(name) && before.at(name) != inode;

  // As before: the solve's 18 saves (14 found words, the counter, the two level numbers, the advert
  // count), each written and synced in the lift whatever the file held.
  std::vector<std::string> names{"answerscounter.txt", "completedlvll.txt", "currentlvll.txt", "adzcounter.txt"};
  for (int k = 1; k <= 14; ++k) names.push_back("savecheckanswer" + std::to_string(k) + ".txt");
  const auto t1 = Clock::now();
  for (const auto& name : names) {
    auto temp = plat::atomicfile::writeTemp(docs / name, p.store.load(name));
    if (temp) plat::atomicfile::commit(*temp, docs / name);
  }
  s.oldSavesMs = msSince(t1);
  s.saves = static_cast<int>(names.size());
  return s;
}

}  // namespace

int main() {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  auto level = zelvora::levels::read_level(fs::path(ZELVORA_SOURCE_DIR) / "resources/levels",
                                           "levelsl.levell" + std::to_string(kLevel));
  const std::vector<std::string> words = level ? level->words() : std::vector<std::string>{};
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 640, 960, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (words.empty() || !renderer) {
    std::fprintf(stderr, "bench: no level %d or no software renderer\n", kLevel);
    return 1;
  }

  zelvora::TempFolder disk("zelvora-bench-solve");
  std::string pattern = "/dev/shm/zelvora-bench-solve-XXXXXX";
  const bool haveTmpfs = ::mkdtemp(pattern.data()) != nullptr;
  struct Place {
    const char* name;
    fs::path folder;
    std::vector<double> lift, event, frame, oldSaves, window, toCompleted, completedToCurrent;
    int replaced = 0, saves = 0;
  };
  std::vector<Place> places{{"disk", disk.path()}};
  if (haveTmpfs) places.push_back({"tmpfs", pattern});
  for (int r = 0; r < kRounds; ++r)
    for (auto& place : places) {
      const Solve s = solveOnce(place.folder, words, renderer);
      place.lift.push_back(s.liftMs);
      place.event.push_back(s.eventMs);
      place.frame.push_back(s.frameMs);
      place.oldSaves.push_back(s.oldSavesMs);
      place.window.push_back(s.windowMs);
      place.toCompleted.push_back(s.toCompletedMs);
      place.completedToCurrent.push_back(s.completedToCurrentMs);
      place.replaced = s.replaced;
      place.saves = s.saves;
    }
  if (haveTmpfs) fs::remove_all(pattern);

  std::printf("level %d, %zu words; medians of %d solves\n", kLevel, words.size(), kRounds);
  for (const auto& place : places)
    std::printf("%-5s  lift to the end of the next frame %6.2f ms (goal: at most 5 ms), of which the lift's event %6.2f ms;"
                " the frame after %6.2f ms\n       the %d saves in the lift, as before: %6.2f ms; files replaced by the solve: %d\n",
                place.name, median(place.lift), median(place.event), median(place.frame), place.saves,
                median(place.oldSaves), place.replaced);
  for (const auto& place : places) {
    auto lo = [](std::vector<double> v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); };
    auto hi = [](std::vector<double> v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); };
    std::printf("%-5s  the solve's renames, first to last (inotify): %.3f ms (%.3f to %.3f); first to completedlvll.txt"
                " %.3f ms; completedlvll.txt to currentlvll.txt %.3f ms\n",
                place.name, median(place.window), lo(place.window), hi(place.window), median(place.toCompleted),
                median(place.completedToCurrent));
  }
  if (places.size() == 2)
    std::printf("disk / tmpfs: lift %.2fx, saves in the lift %.2fx\n", median(places[0].lift) / median(places[1].lift),
                median(places[0].oldSaves) / median(places[1].oldSaves));
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  return 0;
}
