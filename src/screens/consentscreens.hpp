// The consent question and its two result screens, and where the answer is kept.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/prefs.hpp"
#include "platform/resources.hpp"
#include "platform/scene.hpp"

namespace zelvora {

class App;

std::unique_ptr<plat::Scene> makeGdprCheck(App& app);  // "gdprcheck": the question
std::unique_ptr<plat::Scene> makeGdprYes(App& app);    // "gdpryes": after agreeing
std::unique_ptr<plat::Scene> makeGdprNo(App& app);     // "gdprno": after refusing

// The answer as a preference: true = agreed, false = refused, nothing = never answered.
inline const std::string kConsentGroup = "app", kConsentKey = "gdpr_result";
inline std::optional<bool> readConsent(const plat::Prefs& prefs) { return prefs.getBool(kConsentGroup, kConsentKey); }

// What the result screens save in "gdprcheckz2.txt"; start-up skips the question after a refusal.
inline constexpr long long kConsentAgreed = 1, kConsentRefused = 2;

// The maker's privacy-policy page, on the host of the settings.
inline std::string privacyPolicyUrl(const plat::Settings& settings) {
  return "https://" + settings.privacyHost + "/privacy.html";
}

}  // namespace zelvora
