// System services: the alert drawn in the content area, links through an argument vector, keys, requests.
#include "platform/system.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>

namespace plat {

namespace {

// Draws a modal alert on an overlay, hands web links to a log or an external opener, and filters
// key events. The alert's state sits in shown_: showAlert fills it before opening the overlay,
// because buildAlert reads its texts from there, and a button touch, the back key and a replacing
// alert all end in finishAlert, which empties it. Links must pass webLink before they are recorded
// or launched. Keys go through dispatchKey, where a shown alert takes the back key ahead of the
// handler.
constexpr double kPanelWidth = 560, kPad = 30, kGap = 20, kButtonHeight = 64;
const Color kDim{0, 0, 0, 0.5};
const Color kPanel{1, 1, 1, 1};
const Color kButton{0.9, 0.9, 0.95, 1}, kButtonPressed{0.75, 0.75, 0.85, 1};
const Color kInk{0, 0, 0, 1}, kButtonInk{0.1, 0.3, 0.8, 1};

std::optional<std::string> findInPath(const std::string& program) {
  const char* env = std::getenv("PATH");
  std::string dirs = env && *env ? env : "/usr/local/bin:/usr/bin:/bin";
  size_t start = 0;
  // Start may equal the size when the list ends in a colon; that last empty piece is skipped
  // below. For "/a:/b" start goes 0, 3, 6, and 6 exceeds the length 5, which ends the loop.
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string dir = dirs.substr(start, end - start);
    if (!dir.empty()) {
      std::string candidate = dir + "/" + program;
      if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    start = end + 1;
  }
  return std::nullopt;
}

// Runs `xdg-open URL` with an argument vector, never a shell, and does not wait for it: the middle
// child leaves at once, so the opener is nobody's child here and leaves no zombie behind.
bool launchXdgOpen(const std::string& url) {
  // The search and the argument strings are finished before the fork, so the children have little
  // to do but make system calls.
  auto exe = findInPath("xdg-open");
  if (!exe) {
    std::cerr << "zelvora: no xdg-open to open links with\n";
    return false;
  }
  // execv takes pointers to writable characters and a list closed by a null pointer, hence named
  // strings rather than literals.
  std::string arg0 = "xdg-open", arg1 = url;
  char* argv[] = {arg0.data(), arg1.data(), nullptr};
  pid_t child = ::fork();
  if (child < 0) {
    std::cerr << "zelvora: could not start xdg-open: " << std::strerror(errno) << "\n";
    return false;
  }
  if (child == 0) {
    pid_t opener = ::fork();
    if (opener == 0) {
      // The opener must not read the input of the terminal the app was started from.
      int null = ::open("/dev/null", O_RDONLY);
      if (null >= 0) ::dup2(null, STDIN_FILENO);
      ::execv(exe->c_str(), argv);
      // Written straight to the descriptor, since the child holds a copy of the parent's stream
      // buffers; the size less one leaves out the closing zero byte.
      const char msg[] = "zelvora: could not run xdg-open\n";
      [[maybe_unused]] auto n = ::write(STDERR_FILENO, msg, sizeof msg - 1);
      ::_exit(127);
    }
    ::_exit(opener < 0 ? 1 : 0);
  }
  int status = 0;
  // A signal can interrupt the wait, which is then repeated. It stays short because the middle
  // child exits right after its own fork.
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // A nonzero status means the second fork failed. A failing execv happens in the opener and shows
  // only as its message, not in this result.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::cerr << "zelvora: could not start xdg-open\n";
    return false;
  }
  return true;
}

// Only web links, and nothing in them that a program could take for more than one argument.
bool webLink(const std::string& url) {
  bool scheme = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
  // Taken as unsigned, bytes from 0x80 up pass; as signed characters they would be negative and
  // count as control characters.
  return scheme &&
         std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

}  // namespace

// Names match exactly, and an unknown one gives nothing rather than Other.
std::optional<KeyEvent::Key> keyFromName(const std::string& name) {
  if (name == "back") return KeyEvent::Back;
  if (name == "menu") return KeyEvent::Menu;
  if (name == "volumeup") return KeyEvent::VolumeUp;
  if (name == "volumedown") return KeyEvent::VolumeDown;
  return std::nullopt;
}

System::System(const Settings& settings, Display& display, Touch& touch)
    : appName_(settings.appName),
      apiLevel_(settings.apiLevel),
      urlLog_(settings.urlLog),
      alert_(display, touch),
      launcher_(launchXdgOpen) {}

void System::showAlert(const std::string& title, const std::string& message, std::vector<std::string> buttons,
                       AlertCallback done) {
  // The old alert's callback gets its -1 here, before the assignment below would overwrite it.
  if (alertShown()) dismissAlert();
  shown_ = AlertState{title, message, std::move(buttons), std::move(done), {}};
  alert_.open("alert", kDim, [this](Display& d, Group& layer) { buildAlert(d, layer); });
}

void System::buildAlert(Display& d, Group& layer) {
  const double cx = Display::kContentWidth / 2, cy = Display::kContentHeight / 2;
  const double inner = kPanelWidth - 2 * kPad;
  // Made first so that the texts and buttons lie above it. The height of 100 is provisional.
  auto panel = d.newRoundedRect(&layer, cx, cy, kPanelWidth, 100, 12);
  panel->fill = kPanel;
  panel->name = "alert.panel";

  TextOptions title{shown_.title, cx, 0, kSystemFontBold, 30, inner, Align::Center};
  auto titleText = d.newText(&layer, title);
  titleText->fill = kInk;
  TextOptions message{shown_.message, cx, 0, kSystemFont, 24, inner, Align::Center};
  auto messageText = d.newText(&layer, message);
  messageText->fill = kInk;

  // Sizes are known once the texts are made: lay the panel out around them.
  const double h = kPad + titleText->height() + kGap + messageText->height() + kPad + kButtonHeight + kPad;
  // Text heights of 36 and 58 give 30 + 36 + 20 + 58 + 30 + 64 + 30 = 268. Shapes and texts are
  // placed by their centres, so y tracks the top edge of the next item and half its height is
  // added.
  panel->h = h;
  double y = cy - h / 2 + kPad;
  titleText->y = y + titleText->height() / 2;
  y += titleText->height() + kGap;
  messageText->y = y + messageText->height() / 2;
  y += messageText->height() + kPad;
  const double by = y + kButtonHeight / 2;

  shown_.buttonRects.clear();
  const size_t n = shown_.buttons.size();
  // The inner width is 500, so two buttons get (500 - 20) / 2 = 240 each, centred at cx - 130 and
  // cx + 130. Without buttons, n - 1 would wrap round, so that case is split off.
  const double bw = n ? (inner - kGap * static_cast<double>(n - 1)) / static_cast<double>(n) : 0;
  for (size_t i = 0; i < n; ++i) {
    const double bx = cx - inner / 2 + bw / 2 + static_cast<double>(i) * (bw + kGap);
    auto button = d.newRoundedRect(&layer, bx, by, bw, kButtonHeight, 8);
    button->fill = kButton;
    button->name = "alert.button." + std::to_string(i);
    // A plain pointer, because a shared one held by the button's own listener would keep the
    // button alive for good.
    Rect* self = button.get();
    const int index = static_cast<int>(i);
    button->setTouchListener([this, self, index](const TouchEvent& e) {
      if (e.phase == Phase::Began) self->fill = kButtonPressed;
      if (e.phase == Phase::Cancelled) self->fill = kButton;
      // A button acts when a touch that began on it ends on it.
      if (e.phase == Phase::Ended) {
        self->fill = kButton;
        // Without a focus, the end of a touch goes to what lies under the finger then, so only the
        // start point needs a test. The call closes the alert, so self is not used after it.
        if (self->contentBounds().contains(e.xStart, e.yStart)) finishAlert(index);
      }
      return true;
    });
    shown_.buttonRects.push_back(button);
    TextOptions label{shown_.buttons[i], bx, by, kSystemFontBold, 26, 0, Align::Center};
    d.newText(&layer, label)->fill = kButtonInk;
  }
}

void System::finishAlert(int index) {
  // Closed before the callback runs, so that the callback may show another alert or leave.
  AlertCallback done = std::move(shown_.done);
  // This reset would destroy the callback had it not been moved out first; it also lets go of the
  // button shapes.
  shown_ = {};
  alert_.close();
  if (done) done(index);
}

void System::dismissAlert() {
  if (alertShown()) finishAlert(-1);
}

std::optional<std::pair<double, double>> System::alertButton(const std::string& label) const {
  if (!alertShown()) return std::nullopt;
  // The labels come from showAlert and the shapes from buildAlert, so both lengths bound the loop.
  // Of equal labels the first wins.
  for (size_t i = 0; i < shown_.buttons.size() && i < shown_.buttonRects.size(); ++i) {
    if (shown_.buttons[i] != label) continue;
    Bounds b = shown_.buttonRects[i]->contentBounds();
    return std::make_pair((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
  }
  return std::nullopt;
}

bool System::openURL(const std::string& url) {
  if (!webLink(url)) {
    std::cerr << "zelvora: refused to open a link that is not a plain web address\n";
    return false;
  }
  // Recorded before delivery, so an accepted link stays in the list even when the log or the
  // launcher then fails.
  urls_.push_back(url);
  if (!urlLog_.empty()) {
    std::ofstream log(urlLog_, std::ios::app | std::ios::binary);
    if (!(log << url << "\n")) {
      std::cerr << "zelvora: could not write the link log " << urlLog_ << "\n";
      return false;
    }
    return true;
  }
  return launcher_ && launcher_(url);
}

bool System::dispatchKey(const KeyEvent& e) {
  // The alert holds back only this key; the others still reach the handler.
  if (alertShown() && e.key == KeyEvent::Back) {
    // The release dismisses it; the press is swallowed so that it cannot open another.
    if (!e.down) dismissAlert();
    return false;
  }
  bool systemActs = !keyHandler_ || !keyHandler_(e);
  // As on a phone, a back key that nobody handles leaves the app.
  if (systemActs && e.down && e.key == KeyEvent::Back) requestExit();
  return systemActs;
}

void System::dispatchSystemEvent(SystemEvent e) {
  if (systemHandler_) systemHandler_(e);
}

void System::setSystemUi(const std::string& mode) {
  if (mode != "immersiveSticky" && mode != "lowProfile") {
    std::cerr << "zelvora: unknown system-UI mode \"" << mode << "\"; ignored\n";
    return;
  }
  systemUi_ = mode;
  // Repeated modes are listed again, while systemUi_ keeps just the latest.
  systemUiRequests_.push_back(mode);
}

}  // namespace plat
