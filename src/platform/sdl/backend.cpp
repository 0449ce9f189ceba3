// The SDL back end: starts SDL, owns the Platform, draws frames, takes input and writes screenshots.
#include "platform/sdl/backend.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <optional>

#include "platform/sdl/media.hpp"
#include "platform/sdl/mixer_audio.hpp"
#include "platform/sdl/painter.hpp"

namespace plat::sdl {

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;

std::optional<KeyEvent::Key> keyOf(SDL_Keycode k) {
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyEvent::Back;
    case SDLK_MENU:
    case SDLK_F1: return KeyEvent::Menu;
    case SDLK_VOLUMEUP: return KeyEvent::VolumeUp;
    case SDLK_VOLUMEDOWN: return KeyEvent::VolumeDown;
    default: return std::nullopt;
  }
}

// The resources beside the executable as installed (bin/ and share/zelvora/), then, for a developer's
// build, the build and source trees, unless ZELVORA_NO_BUILD_TREE is set (a test of the installed game).
std::vector<std::filesystem::path> defaultRoots() {
  std::vector<std::filesystem::path> roots;
  if (char* base = SDL_GetBasePath()) {
    std::error_code ec;
    const auto installed = (std::filesystem::path(base) / ZELVORA_RESOURCES_FROM_BIN).lexically_normal();
    SDL_free(base);
    if (std::filesystem::is_directory(installed, ec)) roots.push_back(installed);
  }
  const char* noBuildTree = std::getenv("ZELVORA_NO_BUILD_TREE");
  if (!noBuildTree || !*noBuildTree) {
    roots.emplace_back(ZELVORA_BUILT_RESOURCES_DIR);
    roots.emplace_back(ZELVORA_SOURCE_RESOURCES_DIR);
  }
  if (roots.empty()) std::cerr << "zelvora: no resource folder beside the game\n";
  return roots;
}

}  // namespace

struct Backend::Impl {
  BackendOptions options;
  Settings settings;
  bool sdlUp = false, ttfUp = false;
  Resources resources;
  // Taken before anything of the game touches the folder, let go after the last save.
  std::optional<FolderLock> lock;
  std::unique_ptr<Media> media;
  std::unique_ptr<MixerAudio> audio;
  std::unique_ptr<Platform> platform;

  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<Painter> windowPainter;
  Letterbox windowBox;

  SDL_Surface* shotSurface = nullptr;
  SDL_Renderer* shotRenderer = nullptr;
  std::unique_ptr<Painter> shotPainter;

  bool mouseDown = false;
  bool fingerDown = false;
  SDL_FingerID finger = 0;
  bool suspended = false;
  bool quit = false;
  bool repaint = true;  // the window shows nothing yet, or something else covered it

  Impl(BackendOptions o, Settings s)
      : options(std::move(o)),
        settings(std::move(s)),
        resources(options.resourceRoots.empty() ? defaultRoots() : options.resourceRoots) {}

  ~Impl() {
    platform.reset();  // scenes free their sounds and objects first
    audio.reset();
    dropShotRenderer();
    if (windowPainter) windowPainter->clear();
    windowPainter.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    media.reset();
    if (ttfUp) TTF_Quit();
    if (sdlUp) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }

  void dropShotRenderer() {
    if (shotPainter) shotPainter->clear();
    shotPainter.reset();
    if (shotRenderer) SDL_DestroyRenderer(shotRenderer);
    if (shotSurface) SDL_FreeSurface(shotSurface);
    shotRenderer = nullptr;
    shotSurface = nullptr;
  }

  void openWindow() {
    window = SDL_CreateWindow(settings.appName.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              options.windowWidth, options.windowHeight, SDL_WINDOW_RESIZABLE);
    if (!window) {
      std::cerr << "zelvora: the window did not open (" << SDL_GetError() << ")\n";
      return;
    }
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
      std::cerr << "zelvora: no renderer for the window (" << SDL_GetError() << ")\n";
      return;
    }
    windowPainter = std::make_unique<Painter>(*media, options.keepLayers);
    fitWindow();
  }

  void fitWindow() {
    int w = options.windowWidth, h = options.windowHeight;
    if (window) SDL_GetWindowSize(window, &w, &h);
    windowBox = Letterbox::fit(w, h);
    if (platform) windowBox.applyTo(platform->display);
  }

  // Presents only a frame that differs from the one on the window, unless the window lost what it showed.
  void draw() {
    if (!renderer) return;
    if (!windowPainter->draw(renderer, platform->display, repaint)) return;
    repaint = false;
    SDL_RenderPresent(renderer);
    if (options.onPresent) options.onPresent(*platform);
    media->trim();
  }

  void touch(Phase phase, double px, double py) {
    auto [x, y] = windowBox.toContent(px, py);
    if (options.onTouch) options.onTouch(phase, x, y, platform->clock.now());
    platform->touch.dispatch(phase, x, y);
    platform->settle();
  }

  void key(const SDL_KeyboardEvent& e) {
    if (e.repeat) return;
    auto k = keyOf(e.keysym.sym);
    if (!k) return;
    const KeyEvent event{*k, e.type == SDL_KEYDOWN};
    if (options.onKey) options.onKey(event, platform->clock.now());
    platform->system.dispatchKey(event);
    platform->settle();
  }

  void lifeCycle(bool foreground) {
    if (foreground == !suspended) return;
    suspended = !foreground;
    platform->system.dispatchSystemEvent(foreground ? SystemEvent::Resume : SystemEvent::Suspend);
    platform->settle();
    // A phone may end an app in the background without a word: its saves go to disk now.
    if (suspended) platform->files.flush();
  }

  void handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT: quit = true; break;
      case SDL_WINDOWEVENT:
        repaint = true;
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED: fitWindow(); break;
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_FOCUS_LOST: lifeCycle(false); break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_FOCUS_GAINED: lifeCycle(true); break;
          default: break;
        }
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        // The renderer lost its textures (a phone's graphics went away): everything is made and drawn anew.
        if (windowPainter) windowPainter->clear();
        repaint = true;
        break;
      case SDL_APP_WILLENTERBACKGROUND: lifeCycle(false); break;
      case SDL_APP_DIDENTERFOREGROUND: lifeCycle(true); break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || mouseDown) break;
        mouseDown = true;
        touch(Phase::Began, e.button.x, e.button.y);
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown) break;
        touch(Phase::Moved, e.motion.x, e.motion.y);
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown) break;
        mouseDown = false;
        touch(Phase::Ended, e.button.x, e.button.y);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: finger_(e.tfinger); break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: key(e.key); break;
      default: break;
    }
  }

  // One finger: the first that touches; the others are ignored until it lifts.
  void finger_(const SDL_TouchFingerEvent& f) {
    double px = f.x * windowBox.width, py = f.y * windowBox.height;
    if (f.type == SDL_FINGERDOWN) {
      if (fingerDown || mouseDown) return;
      fingerDown = true;
      finger = f.fingerId;
      touch(Phase::Began, px, py);
    } else if (fingerDown && f.fingerId == finger) {
      if (f.type == SDL_FINGERUP) fingerDown = false;
      touch(f.type == SDL_FINGERUP ? Phase::Ended : Phase::Moved, px, py);
    }
  }
};

Backend::Backend(BackendOptions options, Settings settings)
    : impl_(std::make_unique<Impl>(std::move(options), std::move(settings))) {
  Impl& m = *impl_;
  if (!m.settings.documents.empty()) m.lock.emplace(m.settings.documents);
  bool headless = m.options.headless;
  if (headless) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  }
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  m.sdlUp = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  if (!m.sdlUp) std::cerr << "zelvora: SDL did not start (" << SDL_GetError() << ")\n";
  m.ttfUp = TTF_Init() == 0;
  if (!m.ttfUp) std::cerr << "zelvora: fonts did not start (" << TTF_GetError() << ")\n";
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);

  m.media = std::make_unique<Media>(m.resources);
  m.audio = std::make_unique<MixerAudio>(m.resources, headless);
  m.platform = std::make_unique<Platform>(*m.media, *m.audio, m.resources, m.settings);
  m.audio->setClock(&m.platform->clock);
  // Tests never open a browser: links are only recorded.
  if (headless) m.platform->system.setLauncher([](const std::string&) { return true; });
  if (!headless && m.sdlUp) m.openWindow();
  m.fitWindow();
}

Backend::~Backend() = default;

Platform& Backend::platform() { return *impl_->platform; }

std::filesystem::path Backend::defaultDocuments() {
  // An empty organisation keeps it at $XDG_DATA_HOME/zelvora; SDL makes the folder.
  char* p = SDL_GetPrefPath("", "zelvora");
  if (!p) {
    std::cerr << "zelvora: no folder for the documents (" << SDL_GetError() << "); using the working folder\n";
    return std::filesystem::current_path();
  }
  std::filesystem::path folder = p;
  SDL_free(p);
  return folder;
}

void Backend::frame(double ms) {
  impl_->platform->step(ms);
  impl_->draw();
}

bool Backend::screenshot(const std::filesystem::path& png, int width, int height) {
  Impl& m = *impl_;
  if (width <= 0 || height <= 0) return false;
  if (!m.shotSurface || m.shotSurface->w != width || m.shotSurface->h != height) {
    m.dropShotRenderer();
    m.shotSurface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (m.shotSurface) m.shotRenderer = SDL_CreateSoftwareRenderer(m.shotSurface);
    if (!m.shotRenderer) {
      std::cerr << "zelvora: no software renderer for the screenshot (" << SDL_GetError() << ")\n";
      m.dropShotRenderer();
      return false;
    }
    m.shotPainter = std::make_unique<Painter>(*m.media, m.options.keepLayers);
  }
  m.shotPainter->draw(m.shotRenderer, m.platform->display);
  SDL_RenderFlush(m.shotRenderer);
  m.media->trim();
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(m.shotSurface, SDL_PIXELFORMAT_RGB24, 0);
  bool ok = rgb && IMG_SavePNG(rgb, png.string().c_str()) == 0;
  if (!ok) std::cerr << "zelvora: the screenshot " << png << " was not written (" << SDL_GetError() << ")\n";
  SDL_FreeSurface(rgb);
  return ok;
}

int Backend::runWindow() {
  Impl& m = *impl_;
  if (!m.renderer) {
    std::cerr << "zelvora: there is no window to run\n";
    return 1;
  }
  const double base = m.platform->clock.now();
  const Uint64 start = SDL_GetPerformanceCounter();
  const double perMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0;
  auto elapsed = [&] { return static_cast<double>(SDL_GetPerformanceCounter() - start) / perMs; };
  double last = -kFrameMs;  // when the last frame was due
  bool touched = true;      // an event came since then (or nothing has run yet)
  while (!m.quit && !m.platform->system.exitRequested()) {
    // The next frame: at once after an event, else when a timer is due or a transition moves, and never
    // sooner than a 60th of a second after the last. With none of these it waits for an event, costing nothing.
    const double now = elapsed();
    double due = std::numeric_limits<double>::infinity();
    if (touched) due = now;
    else if (auto wake = m.platform->nextWake()) due = *wake - base;
    due = std::max(due, last + kFrameMs);
    if (now >= due) {
      frame(base + now);
      // A frame a little late (the wait counts whole milliseconds) keeps the 60ths on their schedule.
      last = now - due < kFrameMs ? due : now;
      touched = false;
      continue;
    }
    SDL_Event e;
    const bool got = std::isinf(due) ? SDL_WaitEvent(&e)
                                     : SDL_WaitEventTimeout(&e, static_cast<int>(std::ceil(due - now)));
    if (!got) continue;
    // Events act at the time they arrive: a timer they start counts from now, not from the last frame.
    m.platform->clock.set(base + elapsed());
    m.handle(e);
    while (SDL_PollEvent(&e)) m.handle(e);
    touched = true;
  }
  return 0;
}

std::pair<double, double> Backend::toContent(double px, double py) const { return impl_->windowBox.toContent(px, py); }

const std::vector<AudioEvent>& Backend::audioLog() const { return impl_->audio->log(); }

}  // namespace plat::sdl
