// What the three consent scenes share: their background, title and body texts, and the result screens.
#pragma once

#include <memory>
#include <string>

#include "platform/platform.hpp"

namespace zelvora {

class App;

namespace consent {

inline constexpr plat::Color kBlack{0, 0, 0, 1}, kWhite{1, 1, 1, 1};
inline constexpr double kButtonWidth = 620, kButtonHeight = 60, kButtonRadius = 2;

// The light background, larger than the content area so that letterbox bars show it too.
void addBackground(plat::Platform& p, plat::Group& view, double W, double H);
// "Εξατομικεύστε Την Διαφημιστική Σας Εμπειρία", bold, centred, wrapped to half the width.
std::shared_ptr<plat::Text> addTitle(plat::Platform& p, plat::Group& view, double W, double y);
// A body text: left-aligned, wrapped to the width less 20.
std::shared_ptr<plat::Text> addBody(plat::Platform& p, plat::Group& view, const std::string& text, double W,
                                    double y);

// A result screen: saves its answer to "gdprcheckz2.txt" when entered, shows the title and its message,
// and its close button leads on to the services scene.
std::unique_ptr<plat::Scene> makeResultScreen(App& app, long long answer, std::string message, double messageDivisor);

}  // namespace consent
}  // namespace zelvora
