// The desktop entry: the game in a window, or a script replayed headless through the harness.
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "harness/harness.hpp"
#include "harness/monkey.hpp"
#include "harness/script.hpp"
#include "platform/sdl/backend.hpp"
#include "startup/scene_registry.hpp"
#include "state/app.hpp"
#include "state/progress.hpp"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: zelvora [--docs DIR] [--settings FILE]\n"
    "       zelvora --headless --script FILE [--out DIR] [--docs DIR] [--settings FILE]\n"
    "       zelvora --headless --monkey SEED --events N [--from STATE] [--docs DIR] [--settings FILE]\n"
    "  --headless       no window: replay the script on a virtual clock and exit\n"
    "  --script FILE    the script to replay (one command a line)\n"
    "  --out DIR        where the script's shots and trees go (default: the working folder)\n"
    "  --monkey SEED    random touches, waits and keys from this seed, the save files checked as they go\n"
    "  --events N       how many the monkey runs\n"
    "  --from STATE     the monkey's start state: empty (the default), mid-level, last-level, wheel-8,\n"
    "                   grid-300, few-coins or sounds-off\n"
    "  --docs DIR       the documents folder (headless default: a fresh temporary one)\n"
    "  --settings FILE  the run's settings, as JSON\n";

struct Options {
  bool headless = false;
  std::optional<fs::path> docs, script, out, settings;
  std::optional<std::uint64_t> monkey;
  std::optional<long> events;
  std::string from = "empty";
};

// A whole number of at least `min`, or nothing.
std::optional<long long> whole(std::string_view text, long long min) {
  auto v = zelvora::progress::parseWhole(text);
  return v && *v >= min ? v : std::nullopt;
}

// Nothing, with a message, when the command line is wrong.
std::optional<Options> parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    auto value = [&](std::optional<fs::path>& into) {
      if (i + 1 >= argc) {
        std::cerr << "zelvora: " << a << " needs a value\n";
        return false;
      }
      into = argv[++i];
      return true;
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--docs") {
      if (!value(o.docs)) return std::nullopt;
    } else if (a == "--script") {
      if (!value(o.script)) return std::nullopt;
    } else if (a == "--out") {
      if (!value(o.out)) return std::nullopt;
    } else if (a == "--settings") {
      if (!value(o.settings)) return std::nullopt;
    } else if (a == "--monkey" || a == "--events" || a == "--from") {
      std::optional<fs::path> text;
      if (!value(text)) return std::nullopt;
      const std::string word = text->string();
      if (a == "--from") {
        o.from = word;
        continue;
      }
      auto n = whole(word, a == "--monkey" ? 0 : 1);
      if (!n) {
        std::cerr << "zelvora: " << a << " takes a whole number" << (a == "--events" ? " above 0" : "") << ", not '"
                  << word << "'\n";
        return std::nullopt;
      }
      if (a == "--monkey") o.monkey = static_cast<std::uint64_t>(*n);
      else o.events = static_cast<long>(*n);
    } else {
      std::cerr << "zelvora: unknown argument '" << a << "'\n";
      return std::nullopt;
    }
  }
  if (o.script && o.monkey) {
    std::cerr << "zelvora: a run replays a script or runs the monkey, not both\n";
    return std::nullopt;
  }
  if (o.out && !o.script) {
    std::cerr << "zelvora: --out goes with --script\n";
    return std::nullopt;
  }
  if (o.headless != (o.script || o.monkey)) {
    std::cerr << "zelvora: --headless goes with --script or --monkey\n";
    return std::nullopt;
  }
  if (o.monkey.has_value() != o.events.has_value()) {
    std::cerr << "zelvora: --monkey and --events go together\n";
    return std::nullopt;
  }
  return o;
}

int run(const Options& o) {
  // Headless runs keep to this machine; the window uses the real hosts.
  plat::Settings settings = o.headless ? plat::Settings{} : plat::windowSettings();
  if (o.settings) {
    auto loaded = plat::loadSettingsFile(*o.settings, settings);
    if (!loaded) return zelvora::kScriptError;
    settings = std::move(*loaded);
  }
  if (o.docs) settings.documents = *o.docs;

  if (o.monkey) {
    // A long run stops on Ctrl-C: SDL's own handler would turn it into an event that no headless run reads.
    ::setenv("SDL_NO_SIGNAL_HANDLERS", "1", 0);
    zelvora::MonkeyOptions mo{.seed = *o.monkey, .events = *o.events, .documents = settings.documents, .from = o.from};
    return zelvora::printMonkeyReport(zelvora::runMonkey(mo, std::move(settings)), std::cout);
  }
  if (o.headless) {
    zelvora::Harness harness({.settings = std::move(settings)});
    std::error_code ec;
    if (o.out && !fs::is_directory(*o.out) && !fs::create_directories(*o.out, ec)) {
      std::cerr << "zelvora: no folder " << *o.out << " for the script's files (" << ec.message() << ")\n";
      return zelvora::kScriptError;
    }
    return zelvora::runScriptFile(harness, *o.script, {.base = o.out.value_or(fs::path())});
  }

  if (settings.documents.empty()) settings.documents = plat::sdl::Backend::defaultDocuments();
  plat::sdl::BackendOptions bo;
  // For the window tests: every touch the window takes, as it is dispatched, and every frame it presents,
  // each with the clock's time.
  // each with the clock's time. A frame's line names the scene, whether it fades, an alert, and which of
  // the objects named in ZELVORA_FRAME_WATCH (comma-separated) are shown.
  if (const char* log = std::getenv("ZELVORA_TOUCH_LOG")) {
    bo.onTouch = [file = fs::path(log)](plat::Phase phase, double x, double y, double ms) {
      std::ofstream(file, std::ios::app) << plat::phaseName(phase) << " " << x << " " << y << " " << ms << std::endl;
    };
    bo.onKey = [file = fs::path(log)](plat::KeyEvent k, double ms) {
      std::ofstream(file, std::ios::app) << "key" << static_cast<int>(k.key) << (k.down ? "down" : "up") << " 0 0 "
                                         << ms << std::endl;
    };
  }
  if (const char* log = std::getenv("ZELVORA_FRAME_LOG")) {
    std::set<std::string> watch;
    std::istringstream names(std::getenv("ZELVORA_FRAME_WATCH") ? std::getenv("ZELVORA_FRAME_WATCH") : "");
    for (std::string n; std::getline(names, n, ',');) watch.insert(n);
    bo.onPresent = [out = std::make_shared<std::ofstream>(log, std::ios::app), watch](const plat::Platform& p) {
      *out << p.clock.now() << " " << p.scenes.current() << " " << (p.scenes.changing() ? "fading" : "still");
      if (p.system.alertShown()) *out << " alert";
      zelvora::eachOnStage(p, [&](const plat::ObjectPtr& o) {
        if (watch.contains(o->name) && o->effectivelyShown()) *out << " " << o->name;
      });
      *out << std::endl;
    };
  }
  plat::sdl::Backend backend(std::move(bo), std::move(settings));
  zelvora::App app(backend.platform());
  zelvora::startGame(app);
  return backend.runWindow();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    std::cout << kUsage;
    return 0;
  }
  auto options = parse(argc, argv);
  if (!options) {
    std::cerr << kUsage;
    return zelvora::kScriptError;
  }
  try {
    return run(*options);
  } catch (const std::exception& e) {
    std::cerr << "zelvora: " << e.what() << "\n";
    return 1;
  }
}
