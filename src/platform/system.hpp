// System services: app information, the modal alert, exit, links, keys, life cycle and system-UI requests.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/display.hpp"
#include "platform/overlay.hpp"
#include "platform/resources.hpp"
#include "platform/touch.hpp"

namespace plat {

struct KeyEvent {
  enum Key { Back, Menu, VolumeUp, VolumeDown, Other } key;
  bool down;  // pressed; false = released
};
// "back", "menu", "volumeup", "volumedown" (as scripts name them).
std::optional<KeyEvent::Key> keyFromName(const std::string& name);

enum class SystemEvent { Start, Suspend, Resume };

class System {
 public:
  using AlertCallback = std::function<void(int index)>;     // the button's index; -1 = dismissed
  using KeyHandler = std::function<bool(const KeyEvent&)>;  // true = handled, false = passed on
  using Launcher = std::function<bool(const std::string& url)>;

  System(const Settings& settings, Display& display, Touch& touch);

  const std::string& appName() const { return appName_; }
  std::optional<int> apiLevel() const { return apiLevel_; }

  // A modal alert over everything: title, message and one button per label in a row. It replaces one
  // that is shown (that one is dismissed). The back key dismisses it.
  void showAlert(const std::string& title, const std::string& message, std::vector<std::string> buttons,
                 AlertCallback done);
  bool alertShown() const { return alert_.isOpen(); }
  void dismissAlert();
  // Centre of the shown alert's button with this label, in content coordinates (the harness taps it).
  std::optional<std::pair<double, double>> alertButton(const std::string& label) const;

  void requestExit() { exitRequested_ = true; }
  bool exitRequested() const { return exitRequested_; }

  // Opens an http(s) link in the browser, or appends it to the settings' link log when one is set.
  bool openURL(const std::string& url);
  // The back end's own opener; by default `xdg-open` runs with the link as its one argument.
  void setLauncher(Launcher launcher) { launcher_ = std::move(launcher); }
  const std::vector<std::string>& openedUrls() const { return urls_; }

  // One handler gets every key event; while an alert is shown the back key dismisses it instead.
  void setKeyHandler(KeyHandler handler) { keyHandler_ = std::move(handler); }
  // Whether the system should act on the key itself (no handler, or the handler passed it on);
  // a back key the system acts on asks the app to exit.
  bool dispatchKey(const KeyEvent& e);

  void onSystemEvent(std::function<void(SystemEvent)> handler) { systemHandler_ = std::move(handler); }
  void dispatchSystemEvent(SystemEvent e);

  // Requests of the system UI: recorded, and carried out where the system has them (a desktop has none).
  void setStatusBar(bool hidden) { statusBarHidden_ = hidden; }
  bool statusBarHidden() const { return statusBarHidden_; }
  void setSystemUi(const std::string& mode);  // "immersiveSticky" or "lowProfile"
  const std::string& systemUi() const { return systemUi_; }
  const std::vector<std::string>& systemUiRequests() const { return systemUiRequests_; }
  void setIdleTimer(bool enabled) { idleTimer_ = enabled; }
  bool idleTimerEnabled() const { return idleTimer_; }

  // Keeps the alert above a scene that was entered while it is shown (the platform calls it after scene
  // changes).
  void raise() { alert_.raise(); }

 private:
  void buildAlert(Display& display, Group& layer);
  void finishAlert(int index);

  std::string appName_;
  std::optional<int> apiLevel_;
  std::filesystem::path urlLog_;
  Overlay alert_;
  struct AlertState {
    std::string title, message;
    std::vector<std::string> buttons;
    AlertCallback done;
    std::vector<std::shared_ptr<Rect>> buttonRects;
  } shown_;
  bool exitRequested_ = false;
  Launcher launcher_;
  std::vector<std::string> urls_;
  KeyHandler keyHandler_;
  std::function<void(SystemEvent)> systemHandler_;
  bool statusBarHidden_ = false;
  std::string systemUi_;
  std::vector<std::string> systemUiRequests_;
  bool idleTimer_ = true;
};

}  // namespace plat
