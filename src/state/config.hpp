// The app's settings: its content area, scaling, frame rate and what it says of itself.
#pragma once

#include "platform/display.hpp"

namespace zelvora::config {

// Every layout of the app is given in these units; the platform scales them to the screen.
inline constexpr double kContentWidth = plat::Display::kContentWidth;
inline constexpr double kContentHeight = plat::Display::kContentHeight;
static_assert(kContentWidth == 640 && kContentHeight == 960, "the layouts are made for a 640 x 960 portrait area");

// Letterbox: the whole content area is scaled uniformly to fit the screen and stays visible.
inline constexpr const char* kScaling = "letterbox";
inline constexpr int kFramesPerSecond = 60;

inline constexpr const char* kAppName = "Zelvora";
inline constexpr const char* kVersion = "1.93";
inline constexpr const char* kBuild = "2021.3644";
inline constexpr bool kReleaseBuild = true;
// Also the identifier of the app's store page.
inline constexpr const char* kPackageId = "com.velmorin.pelmorax";

}  // namespace zelvora::config
