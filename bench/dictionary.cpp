// The dictionary's costs, each beside its yardstick in the same run: the load against a plain read of the
// word list, its heap against the file's size, and a lookup. Prints medians of several rounds. The loads
// are timed twice: repeated in this process, where the memory they fill is already mapped, and each as the
// first in a fresh process, as the game loads the list once at start-up.
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/resources.hpp"
#include "state/wordlist.hpp"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

std::size_t heapInUse() { return mallinfo2().uordblks; }

// Keeps a result alive so that the work making it is not optimised away.
volatile std::size_t gKept = 0;
void keep(std::size_t v) { gKept = v; }

// The yardstick: the file's bytes into memory with the C library, nothing else.
std::string plainRead(const fs::path& file) {
  std::string bytes(fs::file_size(file), '\0');
  if (FILE* f = std::fopen(file.c_str(), "rb")) {
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
  }
  return bytes;
}

// The game's earlier read of it, a character at a time through a stream (what its figures were measured against).
std::string streamRead(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The game's load, as the menu does it.
zelvora::WordTable gameLoad(const plat::Resources& resources) {
  return zelvora::WordTable(resources.readText("wordlistl.txt").value_or(""));
}

// The earlier layout, for comparison: a string per word and a hash set of copies.
struct Copies {
  std::vector<std::string> table;
  std::unordered_set<std::string> set;
};
Copies copiesLoad(const fs::path& file) {
  Copies c;
  for (std::string_view w : zelvora::WordTable(plainRead(file))) c.table.emplace_back(w);
  c.set = std::unordered_set<std::string>(c.table.begin(), c.table.end());
  return c;
}

// Milliseconds of one load ("plain" or "game") run first thing in a new process of this program.
double inFreshProcess(const char* what) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return 0;
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(pipeFds[1], STDOUT_FILENO);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    ::execl("/proc/self/exe", "bench_dictionary", "--once", what, static_cast<char*>(nullptr));
    ::_exit(1);
  }
  ::close(pipeFds[1]);
  char out[64] = {};
  const ssize_t n = child > 0 ? ::read(pipeFds[0], out, sizeof out - 1) : -1;
  ::close(pipeFds[0]);
  if (child > 0) ::waitpid(child, nullptr, 0);
  return n > 0 ? std::atof(out) : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path root = ZELVORA_BUILT_RESOURCES_DIR;
  const fs::path file = root / "wordlistl.txt";
  const plat::Resources resources({root});
  if (argc == 3 && std::string_view(argv[1]) == "--once") {
    const auto t0 = Clock::now();
    keep(std::string_view(argv[2]) == "plain" ? plainRead(file).size() : gameLoad(resources).size());
    std::printf("%.4f\n", msSince(t0));
    return 0;
  }
  const double fileMb = static_cast<double>(fs::file_size(file)) / 1e6;
  constexpr int kRounds = 15, kLookupRepeats = 200;

  std::vector<double> read, stream, load, copies;
  for (int r = 0; r < kRounds; ++r) {
    auto t0 = Clock::now();
    auto bytes = plainRead(file);
    read.push_back(msSince(t0));
    t0 = Clock::now();
    auto streamed = streamRead(file);
    stream.push_back(msSince(t0));
    t0 = Clock::now();
    auto table = gameLoad(resources);
    load.push_back(msSince(t0));
    if (r < 5) {
      t0 = Clock::now();
      auto c = copiesLoad(file);
      copies.push_back(msSince(t0));
    }
  }

  std::vector<double> freshRead, freshLoad;
  for (int r = 0; r < kRounds; ++r) {
    freshRead.push_back(inFreshProcess("plain"));
    freshLoad.push_back(inFreshProcess("game"));
  }

  const std::size_t before = heapInUse();
  auto table = gameLoad(resources);
  const double heapMb = static_cast<double>(heapInUse() - before) / 1e6;
  std::size_t beforeCopies = heapInUse();
  double copiesMb = 0;
  {
    auto c = copiesLoad(file);
    copiesMb = static_cast<double>(heapInUse() - beforeCopies) / 1e6;
  }

  // Probes: every 997th word, and as many that the list does not hold, each looked up many times.
  std::vector<std::string> probes;
  for (std::size_t i = 0; i < table.size(); i += 997) {
    probes.emplace_back(table[i]);
    probes.push_back(std::string(table[i]) + "Ω");
  }
  const Copies earlier = copiesLoad(file);
  std::vector<double> lookup, setLookup;
  std::size_t found = 0, setFound = 0;
  const double perProbe = 1e6 / static_cast<double>(kLookupRepeats * probes.size());
  for (int r = 0; r < kRounds; ++r) {
    auto t0 = Clock::now();
    for (int k = 0; k < kLookupRepeats; ++k)
      for (const auto& p : probes) found += table.contains(p);
    lookup.push_back(msSince(t0) * perProbe);
    t0 = Clock::now();
    for (int k = 0; k < kLookupRepeats; ++k)
      for (const auto& p : probes) setFound += earlier.set.count(p);
    setLookup.push_back(msSince(t0) * perProbe);
  }

  std::printf("word list: %zu entries, %.2f MB\n", table.size(), fileMb);
  std::printf("plain read        %8.2f ms (median of %d)\n", median(read), kRounds);
  std::printf("stream read       %8.2f ms   the earlier read\n", median(stream));
  std::printf("game load         %8.2f ms   %.2fx the plain read, %.2fx the stream read\n",
              median(load), median(load) / median(read), median(load) / median(stream));
  std::printf("earlier layout    %8.2f ms   %.2fx the plain read\n", median(copies), median(copies) / median(read));
  std::printf("first in a fresh process: plain read %.2f ms, game load %.2f ms, %.2fx (goal: at most 3x)\n",
              median(freshRead), median(freshLoad), median(freshLoad) / median(freshRead));
  std::printf("heap of the load  %8.2f MB   %.2fx the file (goal: at most 2x); earlier layout %.2f MB, %.2fx\n",
              heapMb, heapMb / fileMb, copiesMb, copiesMb / fileMb);
  std::printf("lookup            %8.1f ns   (goal: under 100 ns; %zu probes, %zu found); earlier layout %.1f ns, %zu found\n",
              median(lookup), probes.size(), found / kRounds / kLookupRepeats, median(setLookup),
              setFound / kRounds / kLookupRepeats);
  return 0;
}
