// The display tree: transforms, bounds, stacking and safe removal.
#include "platform/display.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace plat {

// Holds the tree of drawable objects and the geometry read from it. Display makes each object and
// inserts it under a parent, or under the stage when none is given; parents own their children,
// while a child keeps only a plain pointer back. Positions on screen, bounds, opacity and
// visibility are not cached but worked out on request by climbing those pointers, so a change to a
// group shows in everything below it at the next query.
const char* kindName(Kind k) {
  switch (k) {
    case Kind::Group: return "group";
    case Kind::Image: return "image";
    case Kind::Rect: return "rect";
    case Kind::RoundedRect: return "roundedRect";
    case Kind::Circle: return "circle";
    case Kind::Line: return "line";
    case Kind::Text: return "text";
  }
  return "?";
}

const char* phaseName(Phase p) {
  switch (p) {
    case Phase::Began: return "began";
    case Phase::Moved: return "moved";
    case Phase::Ended: return "ended";
    case Phase::Cancelled: return "cancelled";
  }
  return "?";
}

// The right-hand transform is applied first, then this one, so the order of the factors matters.
Affine Affine::operator*(const Affine& o) const {
  return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
          a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

void Affine::apply(double x, double y, double& ox, double& oy) const {
  ox = a * x + c * y + tx;
  oy = b * x + d * y + ty;
}

Affine Affine::inverse() const {
  double det = a * d - b * c;
  // A scale of 0 cannot be undone; the all-zero result sends every point to (0, 0) instead of
  // dividing by zero. Otherwise, with scale 2 and tx 10, x = 10 maps to 30, and the inverse gives
  // 0.5 * 30 - 5 = 10.
  if (det == 0) return {0, 0, 0, 0, 0, 0};
  double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

void DisplayObject::removeSelf() {
  if (removed_) return;
  auto self = weak_from_this().lock();  // the parent may hold the last reference
  // Set before the parent and children are touched, so a repeated call returns at once.
  removed_ = true;
  touch_ = nullptr;
  if (parent_) parent_->remove(this);
  if (kind == Kind::Group) {
    // Children go with their group; copy first since removal edits the list.
    auto kids = static_cast<Group*>(this)->children();
    for (auto& k : kids) k->removeSelf();
  }
}

Affine DisplayObject::localTransform() const {
  double rad = rotation * std::numbers::pi / 180.0;
  double cs = std::cos(rad), sn = std::sin(rad);
  // translate * rotate * scale (y grows downwards, so a positive angle turns clockwise on screen).
  return {cs * xScale, sn * xScale, -sn * yScale, cs * yScale, x, y};
}

Affine DisplayObject::worldTransform() const {
  Affine t = localTransform();
  // Each ancestor goes on the left, so the object's own transform acts first and the root's last.
  for (const Group* p = parent_; p; p = p->parent_) t = p->localTransform() * t;
  return t;
}

Bounds DisplayObject::localBox() const {
  double w = width(), h = height();
  return {-w / 2, -h / 2, w / 2, h / 2};
}

namespace {
// The axis-aligned box around a local box after a transform.
Bounds transformed(const Affine& t, const Bounds& lb) {
  // All four corners are needed, since a rotation can make any of them the outermost. A 200 by 80
  // box turned by 90 degrees comes out 80 wide and 200 high.
  double xs[4], ys[4];
  t.apply(lb.xMin, lb.yMin, xs[0], ys[0]);
  t.apply(lb.xMax, lb.yMin, xs[1], ys[1]);
  t.apply(lb.xMin, lb.yMax, xs[2], ys[2]);
  t.apply(lb.xMax, lb.yMax, xs[3], ys[3]);
  return {*std::min_element(xs, xs + 4), *std::min_element(ys, ys + 4), *std::max_element(xs, xs + 4),
          *std::max_element(ys, ys + 4)};
}
}  // namespace

Bounds DisplayObject::contentBounds() const { return transformed(worldTransform(), localBox()); }

// Without a clip the box shrinks to the single point where the group's origin lands.
Bounds Group::clipBounds() const { return transformed(worldTransform(), clip.value_or(Bounds{})); }

// The stage is tested like any other ancestor, so hiding it hides everything. A chain that ends
// without a stage is detached and counts as not shown.
bool DisplayObject::effectivelyShown() const {
  const DisplayObject* o = this;
  for (; o; o = o->parent_) {
    if (o->removed_ || !o->isVisible || o->alpha <= 0) return false;
    if (o->kind == Kind::Group && static_cast<const Group*>(o)->isStage) return true;
  }
  return false;
}

double DisplayObject::worldAlpha() const {
  double a = 1;
  // Each level is clamped before multiplying, so an alpha of 2 cannot make up for a faint parent:
  // 2 under 0.5 gives 0.5. isVisible plays no part here.
  for (const DisplayObject* o = this; o; o = o->parent_) a *= std::clamp(o->alpha, 0.0, 1.0);
  return a;
}

void Group::insert(const ObjectPtr& child) {
  if (!child || child.get() == this) return;
  // Leaving the old parent comes first because remove clears parent_. Inserting into the same
  // group again therefore moves the child to the top.
  if (child->parent_) child->parent_->remove(child.get());
  child->parent_ = this;
  // An object taken out by removeSelf can come back this way, but without its touch listener or,
  // for a group, its former children.
  child->removed_ = false;
  children_.push_back(child);
}

// Only detaches: the removed flag and listener stay as they are, unlike in removeSelf. The parent
// pointer is cleared before the erase, which may destroy the child.
void Group::remove(DisplayObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const ObjectPtr& p) { return p.get() == child; });
  if (it == children_.end()) return;
  (*it)->parent_ = nullptr;
  children_.erase(it);  // the caller or another holder may keep it alive
}

// Hidden children count too, and clip is not applied. An empty group gives a zero box.
Bounds Group::localBox() const {
  bool any = false;
  Bounds b;
  for (auto& c : children_) {
    Bounds cb = c->localBox();
    Affine t = c->localTransform();
    double xs[4], ys[4];
    t.apply(cb.xMin, cb.yMin, xs[0], ys[0]);
    t.apply(cb.xMax, cb.yMin, xs[1], ys[1]);
    t.apply(cb.xMin, cb.yMax, xs[2], ys[2]);
    t.apply(cb.xMax, cb.yMax, xs[3], ys[3]);
    for (int i = 0; i < 4; ++i) {
      // The first corner starts the box, so the group's origin is not drawn in: a lone child
      // spanning 100 to 200 gives 100 to 200, not 0 to 200.
      if (!any) {
        b = {xs[i], ys[i], xs[i], ys[i]};
        any = true;
      }
      b.xMin = std::min(b.xMin, xs[i]);
      b.yMin = std::min(b.yMin, ys[i]);
      b.xMax = std::max(b.xMax, xs[i]);
      b.yMax = std::max(b.yMax, ys[i]);
    }
  }
  return b;
}

double Group::width() const {
  Bounds b = localBox();
  return b.xMax - b.xMin;
}

double Group::height() const {
  Bounds b = localBox();
  return b.yMax - b.yMin;
}

Bounds Line::localBox() const {
  // Starts at the reference point, which is the line's first point. Half the stroke is then added
  // on every side: (0, 0) to (30, 0) with stroke 4 gives -2 to 32 across and -2 to 2 down.
  Bounds b{0, 0, 0, 0};
  for (auto& [px, py] : points) {
    b.xMin = std::min(b.xMin, px);
    b.yMin = std::min(b.yMin, py);
    b.xMax = std::max(b.xMax, px);
    b.yMax = std::max(b.yMax, py);
  }
  double hw = strokeWidth / 2;
  return {b.xMin - hw, b.yMin - hw, b.xMax + hw, b.yMax + hw};
}

Display::Display(ResourceMetrics& metrics) : metrics_(metrics), stage_(std::make_shared<Group>()) {
  stage_->isStage = true;
  stage_->name = "stage";
}

std::shared_ptr<Group> Display::newGroup(Group* parent) {
  auto g = std::make_shared<Group>();
  parentOr(parent).insert(g);
  return g;
}

std::shared_ptr<Rect> Display::newRect(Group* parent, double x, double y, double w, double h) {
  auto r = std::make_shared<Rect>(w, h);
  r->x = x;
  r->y = y;
  parentOr(parent).insert(r);
  return r;
}

std::shared_ptr<Rect> Display::newRoundedRect(Group* parent, double x, double y, double w, double h,
                                              double radius) {
  auto r = std::make_shared<Rect>(w, h, radius);
  r->x = x;
  r->y = y;
  parentOr(parent).insert(r);
  return r;
}

std::shared_ptr<Circle> Display::newCircle(Group* parent, double x, double y, double radius) {
  auto c = std::make_shared<Circle>(radius);
  c->x = x;
  c->y = y;
  parentOr(parent).insert(c);
  return c;
}

std::shared_ptr<Line> Display::newLine(Group* parent, double x1, double y1, double x2, double y2) {
  auto l = std::make_shared<Line>();
  // x0 and y0 keep the starting point for append, which still subtracts it after the line has been
  // moved.
  l->x = l->x0 = x1;
  l->y = l->y0 = y1;
  // A line from (10, 20) to (40, 60) stores (0, 0) and (30, 40).
  l->points = {{0, 0}, {x2 - x1, y2 - y1}};
  parentOr(parent).insert(l);
  return l;
}

std::shared_ptr<Image> Display::newImage(Group* parent, const std::string& path) {
  auto size = metrics_.imageSize(path);
  // An unreadable picture still gives an object in the tree, sized 0 by 0 and marked as not
  // loaded, so callers never get null.
  auto img = std::make_shared<Image>(path, size ? size->first : 0, size ? size->second : 0, size.has_value());
  parentOr(parent).insert(img);
  return img;
}

std::shared_ptr<Image> Display::newImageRect(Group* parent, const std::string& path, double w, double h) {
  // Asked only to learn whether the picture can be read; the given size is kept either way.
  auto size = metrics_.imageSize(path);
  auto img = std::make_shared<Image>(path, w, h, size.has_value());
  parentOr(parent).insert(img);
  return img;
}

std::shared_ptr<Text> Display::newText(Group* parent, const TextOptions& o) {
  auto t = std::make_shared<Text>();
  t->text = o.text;
  t->x = o.x;
  t->y = o.y;
  t->font = o.font;
  t->fontSize = o.fontSize;
  t->wrapWidth = o.width;
  t->align = o.align;
  // Must follow the font, size, text and wrap width, which it measures with.
  t->metrics = metrics_.measureText(t->font, t->fontSize, t->text, t->wrapWidth);
  parentOr(parent).insert(t);
  return t;
}

// Assigning the text field directly would leave the old metrics, and so the old width and height,
// in place.
void Display::setText(Text& t, const std::string& text) {
  t.text = text;
  t.metrics = metrics_.measureText(t.font, t.fontSize, t.text, t.wrapWidth);
}

void walk(const DisplayObject& root, const std::function<void(const DisplayObject&, int)>& fn, int depth) {
  fn(root, depth);
  if (root.kind == Kind::Group) {
    // Runs over the live child list, so fn must not insert or remove objects during the walk.
    for (auto& c : static_cast<const Group&>(root).children()) walk(*c, fn, depth + 1);
  }
}

}  // namespace plat
