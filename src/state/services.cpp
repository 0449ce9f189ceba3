// The two services' listeners: what their reports do, the rewards they pay, and the coin text's redraw.
#include "state/services.hpp"

#include <string>

#include "state/app.hpp"
#include "state/progress.hpp"

namespace zelvora {

namespace {

const std::string kCoinFont = "ubuntub.ttf";
constexpr double kCoinFontSize = 25;
constexpr plat::Color kCoinColour{1, 1, 1, 1};
constexpr bool kCustomMode = true, kDeveloperMode = false;

void surveyReward(App& app) {
  plat::Platform& p = app.platform();
  Shared& s = app.shared();
  // The hint box holds the balance while it has been opened in this run; before that, the file does.
  const long long from = s.coinsstackedG ? *s.coinsstackedG : progress::read(p.store, progress::kCoinsFile);
  progress::setCoins(p.store, s, from + kSurveyReward);
  redrawCoinText(p.display, s);
}

void advertReward(App& app) {
  plat::Platform& p = app.platform();
  Shared& s = app.shared();
  progress::setCoins(p.store, s, progress::read(p.store, progress::kCoinsFile) + kAdvertReward);
  redrawCoinText(p.display, s);
}

}  // namespace

void surveyStart(App& app) {
  plat::Platform& p = app.platform();
  p.survey->init([&app](const plat::SurveyEvent& e) { mireltoListener(app, e); }, p.settings.surveyApiKey,
                 kDeveloperMode);
}

void mireltoListener(App& app, const plat::SurveyEvent& e) {
  plat::Survey& survey = *app.platform().survey;
  if (e.phase == "init") {
    survey.load(kCustomMode);
  } else if (e.phase == "loaded" || e.phase == "closed") {
    survey.hide();
  } else if (e.phase == "completed" || (e.phase == "failed" && e.response == "notEligible")) {
    survey.load(kCustomMode);
    surveyReward(app);
  }
}

void tervanixListener(App& app, const plat::AdsEvent& e) {
  if (e.phase == "playbackEnded") advertReward(app);
}

void redrawCoinText(plat::Display& display, Shared& s) {
  if (!s.coinspng || s.coinspng->removed() || !s.coinsstackedG) return;
  if (s.coinstxt) s.coinstxt->removeSelf();
  const plat::Text& label = *s.coinspng;
  s.coinstxt = display.newText(label.parent(), {.text = std::to_string(*s.coinsstackedG), .x = label.x,
                                                .font = kCoinFont, .fontSize = kCoinFontSize,
                                                .align = plat::Align::Center});
  s.coinstxt->fill = kCoinColour;
  s.coinstxt->name = "coinstxt";
  s.coinstxt->y = label.y + label.height() / 2 + s.coinstxt->height() / 2;
}

}  // namespace zelvora
