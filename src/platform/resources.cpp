// Finding read-only resources by relative name, and reading the run's settings from JSON.
#include "platform/resources.hpp"

#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <regex>
#include <system_error>

#include <nlohmann/json.hpp>

namespace plat {

namespace fs = std::filesystem;

namespace {

// A resource name stays inside its folder: relative, and no component climbs out.
bool safeName(const std::string& name) {
  // An empty name would stand for the root folder itself, and a NUL would cut the path short when
  // it reaches the system.
  if (name.empty() || name.find('\0') != std::string::npos) return false;
  fs::path p(name);
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
  // Whole components are compared, so "a..b" passes, while "images/../menubg.jpg" is refused even
  // though it would end inside the folder.
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

// The first root that holds the name as a file (or, for folders, as a folder).
std::optional<fs::path> firstUnder(const std::vector<fs::path>& roots, const std::string& name, bool folder) {
  if (!safeName(name)) {
    std::cerr << "zelvora: refused the resource name \"" << name << "\"\n";
    return std::nullopt;
  }
  for (const auto& root : roots) {
    // With an error code these tests do not throw; a root that is missing or cannot be examined
    // counts as no match, and the next one is tried.
    std::error_code ec;
    fs::path p = root / name;
    if (folder ? fs::is_directory(p, ec) : fs::is_regular_file(p, ec)) return p;
  }
  return std::nullopt;
}

}  // namespace

std::optional<fs::path> Resources::find(const std::string& name) const { return firstUnder(roots_, name, false); }

std::optional<fs::path> Resources::findFolder(const std::string& name) const {
  return firstUnder(roots_, name, true);
}

std::optional<std::string> readWholeFile(const fs::path& file) {
  // Sized once and read in one call: the word list is 2 MB, and a byte-wise read costs many times that.
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  // The file was opened at its end, so the position is its size; -1 stands for a failed open.
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  std::string bytes(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
  // An empty file passes all three tests and gives an empty string, not nothing. A file that
  // yields fewer bytes than its size sets the fail bit and counts as unreadable.
  if (size < 0 || !in.seekg(0) || !in.read(bytes.data(), size)) return std::nullopt;
  return bytes;
}

// A missing resource is silent here and left to the caller; one that was found but cannot be read
// is reported.
std::optional<std::string> Resources::readText(const std::string& name) const {
  auto path = find(name);
  if (!path) return std::nullopt;
  auto text = readWholeFile(*path);
  if (!text) std::cerr << "zelvora: could not read " << *path << "\n";
  return text;
}

namespace {

using json = nlohmann::json;

// Each setter returns an empty string when it took the value, or what is wrong with it.
using Setter = std::function<std::string(const json&, Settings&)>;

// The setter keeps the pointers `form` and `formName`, not copies, so both must outlive it; the
// table passes namespace-level patterns and literals.
Setter text(std::string Settings::*field, const std::regex* form = nullptr, const char* formName = "") {
  return [=](const json& v, Settings& s) -> std::string {
    if (!v.is_string()) return "must be a string";
    const auto& t = v.get_ref<const std::string&>();
    // `regex_match` needs the whole string to fit, so the patterns carry no anchors: "completed2"
    // is refused.
    if (form && !std::regex_match(t, *form)) return std::string("must be ") + formName;
    s.*field = t;
    return {};
  };
}

Setter path(fs::path Settings::*field) {
  return [=](const json& v, Settings& s) -> std::string {
    if (!v.is_string()) return "must be a string";
    s.*field = v.get<std::string>();
    return {};
  };
}

Setter flag(bool Settings::*field) {
  return [=](const json& v, Settings& s) -> std::string {
    if (!v.is_boolean()) return "must be true or false";
    s.*field = v.get<bool>();
    return {};
  };
}

// The bounds must fit an int, as the value is narrowed after the check.
Setter whole(int Settings::*field, long long lo, long long hi) {
  return [=](const json& v, Settings& s) -> std::string {
    // Judged by how the number is written: 80 is taken, 80.0 is not.
    if (!v.is_number_integer()) return "must be a whole number";
    long long n = v.get<long long>();
    // Compared before narrowing; 4294967376 cut to 32 bits would pass as port 80.
    if (n < lo || n > hi) return "must be from " + std::to_string(lo) + " to " + std::to_string(hi);
    s.*field = static_cast<int>(n);
    return {};
  };
}

const std::regex kHexKey("[0-9a-f]{48}");
const std::regex kUuid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
const std::regex kHost("[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?(:[0-9]{1,5})?");
const std::regex kOutcome("completed|not-eligible|failed|closed");

// The one list of accepted keys: a Settings field without a row here cannot be set from JSON. It
// is built on the first call and shared afterwards.
const std::map<std::string, Setter>& setters() {
  static const std::map<std::string, Setter> table = {
      {"documents", path(&Settings::documents)},
      {"urlLog", path(&Settings::urlLog)},
      {"appName", text(&Settings::appName)},
      {"apiLevel",
       [](const json& v, Settings& s) -> std::string {
         // Null is a value of its own here: it clears a level that came with the base settings.
         if (v.is_null()) {
           s.apiLevel.reset();
           return {};
         }
         if (!v.is_number_integer()) return "must be a whole number or null";
         s.apiLevel = v.get<int>();
         return {};
       }},
      {"probeHost", text(&Settings::probeHost, &kHost, "a host name")},
      {"probePort", whole(&Settings::probePort, 1, 65535)},
      {"probeTimeoutMs", whole(&Settings::probeTimeoutMs, 1, 600000)},
      {"rewardedAvailable", flag(&Settings::rewardedAvailable)},
      {"interstitialAvailable", flag(&Settings::interstitialAvailable)},
      {"surveyAvailable", flag(&Settings::surveyAvailable)},
      {"surveyOutcome", text(&Settings::surveyOutcome, &kOutcome,
                             "\"completed\", \"not-eligible\", \"failed\" or \"closed\"")},
      {"advertMs",
       [](const json& v, Settings& s) -> std::string {
         // The type test comes first, because `get<double>` throws on a string. Fractions are
         // allowed.
         if (!v.is_number() || v.get<double>() < 0) return "must be a number of ms, 0 or more";
         s.advertMs = v.get<double>();
         return {};
       }},
      {"adsAppKey", text(&Settings::adsAppKey, &kHexKey, "48 lowercase hexadecimal digits")},
      {"surveyApiKey", text(&Settings::surveyApiKey, &kUuid, "a UUID in lowercase hexadecimal")},
      {"storeHost", text(&Settings::storeHost, &kHost, "a host name")},
      {"privacyHost", text(&Settings::privacyHost, &kHost, "a host name")},
      {"sponsorHost", text(&Settings::sponsorHost, &kHost, "a host name")},
  };
  return table;
}

}  // namespace

// Only the hosts differ from the plain defaults. As the base of `loadSettings`, each can still be
// replaced by a key.
Settings windowSettings() {
  Settings s;
  s.probeHost = "example.com";
  s.storeHost = "play.example.com";
  s.privacyHost = "www.example.com";
  s.sponsorHost = "sponsor.example.com";
  return s;
}

// `base` is a copy that is changed key by key and returned. A setter writes its field only after
// its checks, so a refused key keeps the base value: {"probePort": 0, "advertMs": 500} over the
// defaults gives port 80, adverts of 500 ms and one message.
Settings loadSettings(const json& j, Settings base) {
  if (!j.is_object()) {
    std::cerr << "zelvora: settings must be a JSON object; none taken\n";
    return base;
  }
  const auto& table = setters();
  for (const auto& [key, value] : j.items()) {
    auto it = table.find(key);
    if (it == table.end()) {
      std::cerr << "zelvora: unknown setting \"" << key << "\"; skipped\n";
      continue;
    }
    // The message names the key and the rule, never the value: two of them are secrets.
    if (auto wrong = it->second(value, base); !wrong.empty())
      std::cerr << "zelvora: setting \"" << key << "\" " << wrong << "; skipped\n";
  }
  return base;
}

// Nothing is returned only when the file cannot be opened or parsed. Valid JSON that is not an
// object, such as [], gives `base` back with a message.
std::optional<Settings> loadSettingsFile(const fs::path& file, Settings base) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::cerr << "zelvora: could not read the settings file " << file << "\n";
    return std::nullopt;
  }
  auto j = json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) {
    std::cerr << "zelvora: the settings file " << file << " is not JSON\n";
    return std::nullopt;
  }
  return loadSettings(j, std::move(base));
}

}  // namespace plat
