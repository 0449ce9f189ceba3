// The headless harness: starts the app on the back end's headless mode and drives it through the real event path.
#include "harness/harness.hpp"
#include "startup/scene_registry.hpp"

#include <cmath>
#include <functional>
#include <iostream>
#include <system_error>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace zelvora {

namespace {

// Every object on the stage in drawing order, hidden ones too.
void eachObject(const plat::ObjectPtr& o, const std::function<void(const plat::ObjectPtr&)>& fn) {
  // A group is visited before its children, which gives drawing order. Visibility is not tested,
  // so searches also find hidden objects.
  fn(o);
  if (o->kind == plat::Kind::Group)
    for (auto& c : static_cast<const plat::Group&>(*o).children()) eachObject(c, fn);
}

// Adds the object and then its children to one flat list, so nesting is not recorded. An object
// with alpha 0 is still listed as long as `isVisible` is set. The position is the object's own
// origin carried into content coordinates, while width and height come from its bounds there.
void describe(const plat::DisplayObject& o, nlohmann::ordered_json& out) {
  if (!o.isVisible) return;  // nor anything under it
  double x = 0, y = 0;
  o.worldTransform().apply(0, 0, x, y);
  plat::Bounds b = o.contentBounds();
  nlohmann::ordered_json e = {{"type", plat::kindName(o.kind)}};
  if (o.kind == plat::Kind::Text) e["text"] = static_cast<const plat::Text&>(o).text;
  e["x"] = x;
  e["y"] = y;
  e["width"] = b.xMax - b.xMin;
  e["height"] = b.yMax - b.yMin;
  e["alpha"] = o.worldAlpha();
  if (!o.name.empty()) e["name"] = o.name;
  out.push_back(std::move(e));
  if (o.kind == plat::Kind::Group)
    for (auto& c : static_cast<const plat::Group&>(o).children()) describe(*c, out);
}

}  // namespace

void eachOnStage(const plat::Platform& p, const std::function<void(const plat::ObjectPtr&)>& fn) {
  for (auto& c : p.display.stagePtr()->children()) eachObject(c, fn);
}

Harness::Harness(HarnessOptions options) {
  plat::Settings& s = options.settings;
  if (s.documents.empty()) s.documents = temp_ / "documents";
  std::error_code ec;
  fs::create_directories(s.documents, ec);
  if (ec) std::cerr << "harness: cannot make the documents folder " << s.documents << ": " << ec.message() << "\n";
  if (s.urlLog.empty()) s.urlLog = temp_ / "urls.txt";
  documents_ = s.documents;

  plat::sdl::BackendOptions bo;
  bo.headless = true;
  bo.resourceRoots = std::move(options.resourceRoots);
  bo.keepLayers = options.keepLayers;
  backend_ = std::make_unique<plat::sdl::Backend>(std::move(bo), std::move(s));
  if (options.onSave) platform().store.observeSaves(std::move(options.onSave));
  app_ = std::make_unique<App>(backend_->platform());
  startGame(*app_);
  platform().settle();
  platform().files.flush();
}

// Members go in reverse order of declaration: the app first, then the back end whose platform it
// uses, then the temporary folder.
Harness::~Harness() = default;

void Harness::advance(double ms) {
  // Written this way round so that a NaN is turned away along with zero and negative times.
  if (!(ms > 0)) return;
  const double start = now(), target = start + ms;
  // Frame times are counted from the start rather than summed, so that long waits do not drift.
  for (long i = 1;; ++i) {
    double t = start + static_cast<double>(i) * 1000.0 / 60.0;
    // The small tolerance keeps a frame that falls on the target from running twice. 50 ms gives
    // frames at about 16.67 and 33.33 and one at 50; 40 ms gives the same first two and a short
    // last one at 40.
    if (t >= target - 1e-9) break;
    backend_->frame(t);
  }
  backend_->frame(target);
  platform().files.flush();
}

void Harness::touch(plat::Phase phase, double x, double y) {
  platform().touch.dispatch(phase, x, y);
  ++touches_;
  platform().settle();
  // Tests read the documents folder itself too: it holds every save of an action once the action is over.
  platform().files.flush();
}

// No move is sent, so on the letter wheel a tap starts and ends a trace without picking a tile;
// use drag to pick one.
void Harness::tap(double x, double y) {
  touch(plat::Phase::Began, x, y);
  touch(plat::Phase::Ended, x, y);
}

// An empty list sends nothing, and a single point acts as a tap.
void Harness::drag(const std::vector<Point>& points) {
  if (points.empty()) return;
  touch(plat::Phase::Began, points.front().first, points.front().second);
  Point at = points.front();
  for (size_t i = 1; i < points.size(); ++i) {
    const Point to = points[i];
    double dx = to.first - at.first, dy = to.second - at.second;
    // A distance of 25 gives 3 steps of about 8.33. A repeated point still gives one move, because
    // the count is at least 1.
    int steps = std::max(1, static_cast<int>(std::ceil(std::hypot(dx, dy) / kDragStep)));
    for (int k = 1; k <= steps; ++k) {
      // The last step lands exactly on the point.
      double x = k == steps ? to.first : at.first + dx * k / steps;
      double y = k == steps ? to.second : at.second + dy * k / steps;
      touch(plat::Phase::Moved, x, y);
    }
    at = to;
  }
  touch(plat::Phase::Ended, at.first, at.second);
}

// The press is settled before the release is sent, so the release meets whatever the press has
// changed. Files are flushed once, after both.
void Harness::key(plat::KeyEvent::Key k) {
  for (bool down : {true, false}) {
    platform().system.dispatchKey({k, down});
    platform().settle();
  }
  platform().files.flush();
}

// Matches the whole text exactly, including case. The returned pointers share ownership, so an
// object stays readable even after the app removes it from the stage.
std::vector<std::shared_ptr<plat::Text>> Harness::findText(const std::string& text) const {
  std::vector<std::shared_ptr<plat::Text>> found;
  eachOnStage(platform(), [&](const plat::ObjectPtr& o) {
    if (o->kind == plat::Kind::Text && static_cast<const plat::Text&>(*o).text == text)
      found.push_back(std::static_pointer_cast<plat::Text>(o));
  });
  return found;
}

// An empty part matches every text object.
std::vector<std::shared_ptr<plat::Text>> Harness::findTextContaining(const std::string& part) const {
  std::vector<std::shared_ptr<plat::Text>> found;
  eachOnStage(platform(), [&](const plat::ObjectPtr& o) {
    if (o->kind == plat::Kind::Text && static_cast<const plat::Text&>(*o).text.find(part) != std::string::npos)
      found.push_back(std::static_pointer_cast<plat::Text>(o));
  });
  return found;
}

// Several objects can share a name, as the grid cells do, so all matches are returned. An empty
// name finds the unnamed objects.
std::vector<plat::ObjectPtr> Harness::findName(const std::string& name) const {
  std::vector<plat::ObjectPtr> found;
  eachOnStage(platform(), [&](const plat::ObjectPtr& o) {
    if (o->name == name) found.push_back(o);
  });
  return found;
}

// The first match may be a hidden object; check its alpha or use tree() when visibility matters.
std::shared_ptr<plat::Text> Harness::text(const std::string& text) const {
  auto all = findText(text);
  return all.empty() ? nullptr : all.front();
}

plat::ObjectPtr Harness::named(const std::string& name) const {
  auto all = findName(name);
  return all.empty() ? nullptr : all.front();
}

// Starts from the stage's children, so the stage itself has no entry; an empty stage gives an
// empty array rather than null.
nlohmann::ordered_json Harness::tree() const {
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (auto& c : platform().display.stage().children()) describe(*c, out);
  return out;
}

std::string Harness::file(const std::string& name) const { return platform().store.load(name); }

std::vector<std::string> Harness::urls() const { return platform().system.openedUrls(); }

// A reference to the running log, not a copy: take a copy to compare the scenes before and after
// an action. The same holds for sounds().
const std::vector<std::string>& Harness::scenes() const { return platform().scenes.log(); }

std::string Harness::currentScene() const { return platform().scenes.current(); }

const std::vector<plat::sdl::AudioEvent>& Harness::sounds() const { return backend_->audioLog(); }

// Returns a copy, which later calls do not change, and an empty list when the platform keeps no
// log.
std::vector<plat::SdkCall> Harness::sdkCalls() const {
  const auto& log = platform().sdkLog;
  return log ? *log : std::vector<plat::SdkCall>{};
}

bool Harness::exitRequested() const { return platform().system.exitRequested(); }

bool Harness::screenshot(const fs::path& png) { return backend_->screenshot(png); }

}  // namespace zelvora
