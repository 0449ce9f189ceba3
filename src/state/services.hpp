// The advertising and survey services' listeners and the coins they pay.
#pragma once

#include "platform/ads.hpp"
#include "platform/display.hpp"
#include "platform/survey.hpp"

namespace zelvora {

class App;
struct Shared;

inline constexpr long long kAdvertReward = 4, kSurveyReward = 8;

// Installs `mireltoListener` and starts the survey service with the API key, developer mode off.
void surveyStart(App& app);

// The survey service's reports: load a survey once it is ready, keep a loaded one hidden until the hint
// box shows it, and pay for a completed survey (or a player found not eligible), then load the next.
void mireltoListener(App& app, const plat::SurveyEvent& e);
// The advertising service's reports: every advert whose playback has ended pays, whatever its kind.
void tervanixListener(App& app, const plat::AdsEvent& e);

// The hint box's balance under its "Νομίσματα:" label, made anew; nothing while the box is closed.
void redrawCoinText(plat::Display& display, Shared& shared);

}  // namespace zelvora
