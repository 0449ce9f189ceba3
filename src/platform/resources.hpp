// The app's read-only resources (pictures, sounds, fonts, word list, levels) and the run's settings.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace plat {

// Finds a resource by its name ("images/menubg.jpg") in the resource folders, first match wins.
// Names are relative and may not climb out of their folder.
class Resources {
 public:
  explicit Resources(std::vector<std::filesystem::path> roots) : roots_(std::move(roots)) {}
  std::optional<std::filesystem::path> find(const std::string& name) const;
  // The whole file, or nothing when it is missing or unreadable.
  std::optional<std::string> readText(const std::string& name) const;
  const std::vector<std::filesystem::path>& roots() const { return roots_; }

 private:
  std::vector<std::filesystem::path> roots_;
};

// Settings of a run: where the documents are, the stand-ins, the hosts and keys (never logged).
struct Settings {
  std::filesystem::path documents;     // the documents folder
  std::filesystem::path urlLog;        // when set, links are appended here instead of opened
  std::string appName = "Zelvora";
  std::optional<int> apiLevel;         // a desktop reports none
  // Connectivity probe.
  std::string probeHost = "example.com";
  int probePort = 80;
  int probeTimeoutMs = 2000;
  // Stand-in services.
  bool rewardedAvailable = true;
  bool interstitialAvailable = true;
  bool surveyAvailable = true;
  std::string surveyOutcome = "completed";  // "completed", "not-eligible", "failed", "closed"
  double advertMs = 3000;                   // how long a stand-in advert shows
  // Build settings of the services (placeholders in the right form).
  std::string adsAppKey = "000000000000000000000000000000000000000000000000";
  std::string surveyApiKey = "00000000-0000-0000-0000-000000000000";
  std::string storeHost = "play.example.com";
  std::string privacyHost = "www.example.com";
};

}  // namespace plat
