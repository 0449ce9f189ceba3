// Text and picture metrics for tests without fonts: texts one content unit wide per byte, pictures 100 x 50.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "platform/display.hpp"

namespace plat::test {

class FixedMetrics : public ResourceMetrics {
 public:
  TextMetrics measureText(const std::string&, double size, const std::string& text, double) override {
    return {static_cast<double>(text.size()), size, {text}};
  }
  std::optional<std::pair<double, double>> imageSize(const std::string&) override {
    return std::make_pair(100.0, 50.0);
  }
};

}  // namespace plat::test
