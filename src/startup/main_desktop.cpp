// The desktop entry: the game in a window, or a script replayed headless through the harness.
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "harness/harness.hpp"
#include "harness/script.hpp"
#include "platform/sdl/backend.hpp"
#include "startup/app.hpp"

namespace fs = std::filesystem;

namespace {

// Turns the command line into one run of the game, either in an SDL window or as a script replayed
// through the harness. Control goes from main through parse to run, which settles the settings
// before it builds anything. In the window branch the order matters: the backend first, then the
// app on its platform, then start, then the window loop, whose result becomes the exit status. A
// wrong command line ends with kScriptError, an exception that reaches main with 1.
constexpr const char* kUsage =
    "usage: zelvora [--docs DIR] [--settings FILE]\n"
    "       zelvora --headless --script FILE [--docs DIR] [--settings FILE]\n"
    "  --headless       no window: replay the script on a virtual clock and exit\n"
    "  --script FILE    the script to replay (one command a line)\n"
    "  --docs DIR       the documents folder (headless default: a fresh temporary one)\n"
    "  --settings FILE  the run's settings, as JSON\n";

struct Options {
  bool headless = false;
  std::optional<fs::path> docs, script, settings;
};

// Nothing, with a message, when the command line is wrong.
std::optional<Options> parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    // Takes the argument after the flag and moves i past it, so the loop does not read a value as
    // a flag. When `--docs` comes last, i + 1 equals argc and parsing fails.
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
    } else if (a == "--settings") {
      if (!value(o.settings)) return std::nullopt;
    } else {
      std::cerr << "zelvora: unknown argument '" << a << "'\n";
      return std::nullopt;
    }
  }
  // Both or neither. This is what lets run dereference o.script in its headless branch without a
  // check.
  if (o.headless != o.script.has_value()) {
    std::cerr << "zelvora: --headless and --script go together\n";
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
  // Comes after the settings file, so `--docs` wins over the documents folder the settings hold by
  // then.
  if (o.docs) settings.documents = *o.docs;

  if (o.headless) {
    zelvora::Harness harness({.settings = std::move(settings)});
    return zelvora::runScriptFile(harness, *o.script, {});
  }

  if (settings.documents.empty()) settings.documents = plat::sdl::Backend::defaultDocuments();
  plat::sdl::BackendOptions bo;
  // For the window test: every touch the window takes, as it is dispatched.
  if (const char* log = std::getenv("ZELVORA_TOUCH_LOG")) {
    bo.onTouch = [file = fs::path(log)](plat::Phase phase, double x, double y) {
      std::ofstream(file, std::ios::app) << plat::phaseName(phase) << " " << x << " " << y << std::endl;
    };
  }
  plat::sdl::Backend backend(std::move(bo), std::move(settings));
  // Declared after the backend and so destroyed before it: the app keeps a reference to the
  // backend's platform.
  zelvora::App app(backend.platform());
  app.start();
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
