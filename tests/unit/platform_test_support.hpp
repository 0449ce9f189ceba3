// Helpers of the platform services' tests: a temporary folder, fixed metrics, a rig on a virtual clock.
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/display.hpp"
#include "platform/timer.hpp"
#include "platform/touch.hpp"

namespace testing_support {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zelvora-test-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

// Texts 12 content units wide per byte, pictures 100 x 50: enough to lay out and hit-test without fonts.
class FixedMetrics : public plat::ResourceMetrics {
 public:
  plat::TextMetrics measureText(const std::string&, double size, const std::string& text, double) override {
    return {12.0 * static_cast<double>(text.size()), size, {text}};
  }
  std::optional<std::pair<double, double>> imageSize(const std::string&) override {
    return std::make_pair(100.0, 50.0);
  }
};

// A display, touch dispatch and timers on a virtual clock, stepped by whole frames.
struct ServiceRig {
  FixedMetrics metrics;
  plat::Display display{metrics};
  plat::Touch touch{display};
  plat::Clock clock;
  plat::Timers timers{clock};

  void advance(double ms) {
    const double end = clock.now() + ms;
    while (clock.now() < end) {
      clock.set(std::min(end, clock.now() + 1000.0 / 60));
      timers.run();
    }
  }
  void tap(double x, double y) {
    touch.dispatch(plat::Phase::Began, x, y);
    touch.dispatch(plat::Phase::Ended, x, y);
  }
  // The first text of the stage with this content, or null.
  const plat::Text* findText(const std::string& text) const {
    const plat::Text* found = nullptr;
    plat::walk(const_cast<plat::Display&>(display).stage(), [&](const plat::DisplayObject& o, int) {
      if (!found && o.kind == plat::Kind::Text && static_cast<const plat::Text&>(o).text == text)
        found = &static_cast<const plat::Text&>(o);
    });
    return found;
  }
};

}  // namespace testing_support
