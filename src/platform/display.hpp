// The display tree: groups, pictures, shapes, lines and texts in content coordinates.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plat {

struct Color {
  double r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

enum class Kind { Group, Image, Rect, RoundedRect, Circle, Line, Text };
const char* kindName(Kind k);

enum class Phase { Began, Moved, Ended, Cancelled };
const char* phaseName(Phase p);

class DisplayObject;
using ObjectPtr = std::shared_ptr<DisplayObject>;

struct TouchEvent {
  Phase phase = Phase::Began;
  double x = 0, y = 0;            // content coordinates
  double xStart = 0, yStart = 0;  // where this touch began
  DisplayObject* target = nullptr;  // the object whose listener is being called (none for global listeners)
};

// Returns true when the event is consumed.
using TouchListener = std::function<bool(const TouchEvent&)>;

struct Bounds {
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  bool contains(double x, double y) const { return x >= xMin && x <= xMax && y >= yMin && y <= yMax; }
};

// 2D affine transform: (x', y') = (a x + c y + tx, b x + d y + ty).
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Affine operator*(const Affine& o) const;
  void apply(double x, double y, double& ox, double& oy) const;
  Affine inverse() const;
};

class Group;

// Fonts: a resource path ("ubuntub.ttf") or one of the two system fonts.
inline const std::string kSystemFont = "<system>";
inline const std::string kSystemFontBold = "<system-bold>";

enum class Align { Left, Center, Right };

// Every object: its reference point (x, y) is its centre, or the first point for a line.
// Positions are stored exactly as set.
class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
 public:
  explicit DisplayObject(Kind k) : kind(k) {}
  virtual ~DisplayObject() = default;
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;

  const Kind kind;
  double x = 0, y = 0;
  double alpha = 1;
  double xScale = 1, yScale = 1;
  double rotation = 0;  // degrees, clockwise on screen
  bool isVisible = true;
  std::string name;  // optional, for the harness and debugging

  Color fill{1, 1, 1, 1};
  Color stroke{0, 0, 0, 1};
  double strokeWidth = 0;

  // Size in local units before scale (groups: their children's extent).
  virtual double width() const { return 0; }
  virtual double height() const { return 0; }

  Group* parent() const { return parent_; }
  bool removed() const { return removed_; }
  // Detaches the object (and its children) from the tree; safe during dispatch. Idempotent.
  void removeSelf();

  void setTouchListener(TouchListener l) { touch_ = std::move(l); }
  void clearTouchListener() { touch_ = nullptr; }
  bool hasTouchListener() const { return static_cast<bool>(touch_); }
  const TouchListener& touchListener() const { return touch_; }

  Affine localTransform() const;
  Affine worldTransform() const;
  // Axis-aligned bounds in content coordinates (the object's local box, transformed).
  Bounds contentBounds() const;
  // Local box around the reference point (before transform).
  virtual Bounds localBox() const;
  // Whether it and every ancestor are visible with alpha > 0 and attached to a stage.
  bool effectivelyShown() const;
  double worldAlpha() const;

 protected:
  friend class Group;
  Group* parent_ = nullptr;
  bool removed_ = false;
  TouchListener touch_;
};

class Group : public DisplayObject {
 public:
  Group() : DisplayObject(Kind::Group) {}
  // Insertion order is stacking order: later children draw on top.
  void insert(const ObjectPtr& child);
  void remove(DisplayObject* child);
  const std::vector<ObjectPtr>& children() const { return children_; }
  size_t numChildren() const { return children_.size(); }
  double width() const override;
  double height() const override;
  Bounds localBox() const override;
  // The root group (stage) answers true.
  bool isStage = false;
  // When set, children are drawn and take touches only inside this box (the group's local units);
  // a scroll view shows a window onto a taller content this way.
  std::optional<Bounds> clip;
  // The clip box in content coordinates, axis-aligned (meaningful only when clip is set).
  Bounds clipBounds() const;

 private:
  std::vector<ObjectPtr> children_;
};

class Rect : public DisplayObject {
 public:
  Rect(double w, double h, double radius = 0)
      : DisplayObject(radius > 0 ? Kind::RoundedRect : Kind::Rect), w(w), h(h), cornerRadius(radius) {}
  double w, h, cornerRadius;
  double width() const override { return w; }
  double height() const override { return h; }
};

class Circle : public DisplayObject {
 public:
  explicit Circle(double r) : DisplayObject(Kind::Circle), radius(r) {}
  double radius;
  double width() const override { return 2 * radius; }
  double height() const override { return 2 * radius; }
};

// A polyline; points are relative to the first point, which is the object's (x, y).
class Line : public DisplayObject {
 public:
  Line() : DisplayObject(Kind::Line) { strokeWidth = 1; stroke = {1, 1, 1, 1}; }
  std::vector<std::pair<double, double>> points;  // first is (0, 0)
  void append(double cx, double cy) { points.emplace_back(cx - x0, cy - y0); }
  double x0 = 0, y0 = 0;  // the first point as created, in parent coordinates
  Bounds localBox() const override;
  double width() const override { auto b = localBox(); return b.xMax - b.xMin; }
  double height() const override { auto b = localBox(); return b.yMax - b.yMin; }
};

class Image : public DisplayObject {
 public:
  Image(std::string path, double w, double h, bool loaded)
      : DisplayObject(Kind::Image), path(std::move(path)), w(w), h(h), loaded(loaded) {}
  std::string path;
  double w, h;
  bool loaded;  // false: the picture was missing; drawn as nothing
  double width() const override { return w; }
  double height() const override { return h; }
};

struct TextMetrics {
  double width = 0, height = 0;
  std::vector<std::string> lines;  // after wrapping
};

class Text : public DisplayObject {
 public:
  Text() : DisplayObject(Kind::Text) { fill = {1, 1, 1, 1}; }
  std::string text, font;
  double fontSize = 20;
  double wrapWidth = 0;  // 0: no wrapping
  Align align = Align::Left;
  TextMetrics metrics;   // measured when made, and again by setText
  // A wrapped text is as wide as its wrap width.
  double width() const override { return wrapWidth > 0 ? wrapWidth : metrics.width; }
  double height() const override { return metrics.height; }
};

// What the back end provides to measure texts and pictures when they are made.
class ResourceMetrics {
 public:
  virtual ~ResourceMetrics() = default;
  virtual TextMetrics measureText(const std::string& font, double size, const std::string& text,
                                  double wrapWidth) = 0;
  // Natural size of a picture, or nothing when it cannot be read.
  virtual std::optional<std::pair<double, double>> imageSize(const std::string& path) = 0;
};

struct TextOptions {
  std::string text;
  double x = 0, y = 0;
  std::string font = kSystemFont;
  double fontSize = 20;
  double width = 0;  // wrap width; 0 = one line
  Align align = Align::Left;
};

// Makes display objects and holds the stage. Each maker inserts into the given parent (or the stage).
class Display {
 public:
  explicit Display(ResourceMetrics& metrics);
  Group& stage() { return *stage_; }
  const std::shared_ptr<Group>& stagePtr() const { return stage_; }

  // Content area and the visible area of the current screen, in content units.
  static constexpr double kContentWidth = 640, kContentHeight = 960;
  double actualContentWidth = kContentWidth, actualContentHeight = kContentHeight;
  double screenOriginX = 0, screenOriginY = 0;  // top-left of the visible area (negative in letterbox bars)

  std::shared_ptr<Group> newGroup(Group* parent = nullptr);
  std::shared_ptr<Rect> newRect(Group* parent, double x, double y, double w, double h);
  std::shared_ptr<Rect> newRoundedRect(Group* parent, double x, double y, double w, double h, double radius);
  std::shared_ptr<Circle> newCircle(Group* parent, double x, double y, double r);
  std::shared_ptr<Line> newLine(Group* parent, double x1, double y1, double x2, double y2);
  // A picture at its own size, or at the given size.
  std::shared_ptr<Image> newImage(Group* parent, const std::string& path);
  std::shared_ptr<Image> newImageRect(Group* parent, const std::string& path, double w, double h);
  std::shared_ptr<Text> newText(Group* parent, const TextOptions& o);
  // Changes a text and measures it again.
  void setText(Text& t, const std::string& text);

  ResourceMetrics& metrics() { return metrics_; }

 private:
  Group& parentOr(Group* p) { return p ? *p : *stage_; }
  ResourceMetrics& metrics_;
  std::shared_ptr<Group> stage_;
};

// Visits every object in drawing order (parents before children).
void walk(const DisplayObject& root, const std::function<void(const DisplayObject&, int depth)>& fn,
          int depth = 0);

}  // namespace plat
