// The app's read-only resources (pictures, sounds, fonts, word list, levels) and the run's settings.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace plat {

// Finds a resource by its name ("images/menubg.jpg") in the resource folders, first match wins.
// Names are relative and may not climb out of their folder.
class Resources {
 public:
  explicit Resources(std::vector<std::filesystem::path> roots) : roots_(std::move(roots)) {}
  std::optional<std::filesystem::path> find(const std::string& name) const;
  // A resource folder ("levels") by the same rules.
  std::optional<std::filesystem::path> findFolder(const std::string& name) const;
  // The whole file, or nothing when it is missing or unreadable.
  std::optional<std::string> readText(const std::string& name) const;
  const std::vector<std::filesystem::path>& roots() const { return roots_; }

 private:
  std::vector<std::filesystem::path> roots_;
};

// A whole file's bytes, read in one call; nothing when it is missing or unreadable (no message).
std::optional<std::string> readWholeFile(const std::filesystem::path& file);

// Settings of a run: where the documents are, the stand-ins, the hosts and keys (never logged).
// These defaults keep a headless run or a test on this machine: no probe, loopback hosts. The window
// build starts from windowSettings(), which has the real hosts.
struct Settings {
  std::filesystem::path documents;     // the documents folder
  std::filesystem::path urlLog;        // when set, links are appended here instead of opened
  std::string appName = "Zelvora";
  std::optional<int> apiLevel;         // a desktop reports none
  // Connectivity probe.
  std::string probeHost;  // empty: no probe, which reads as no network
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
  std::string storeHost = "127.0.0.1";
  std::string privacyHost = "127.0.0.1";
  std::string sponsorHost = "127.0.0.1";  // the hint box's banner opens its home page
};

// The window build's defaults: the real probe host and link hosts.
Settings windowSettings();

// Settings from a JSON object, over `base`. Keys (each optional; a key that is unknown, of the wrong
// type or out of range is reported on stderr and skipped; the two keys are never printed):
//   "documents", "urlLog"                                  strings (paths)
//   "appName"                                              string
//   "apiLevel"                                             whole number, or null for none
//   "probeHost", "probePort" (1-65535), "probeTimeoutMs" (> 0)
//   "rewardedAvailable", "interstitialAvailable", "surveyAvailable"   booleans
//   "surveyOutcome"                                        "completed", "not-eligible", "failed" or "closed"
//   "advertMs"                                             number of ms, 0 or more
//   "adsAppKey"                                            48 lowercase hexadecimal digits
//   "surveyApiKey"                                         a UUID in lowercase hexadecimal
//   "storeHost", "privacyHost", "sponsorHost"              host names
Settings loadSettings(const nlohmann::json& j, Settings base = {});
// The same from a JSON file; nothing (with a message) when the file is missing or not JSON.
std::optional<Settings> loadSettingsFile(const std::filesystem::path& file, Settings base = {});

}  // namespace plat
