// Draws the display tree into an SDL renderer. Rounded shapes and circles are drawn once into a texture
// with smooth edges and reused; rectangles are filled directly; lines are triangles; pictures and texts
// are textured quads. Edges land on whole pixels, so that the software renderer leaves no seams. The bottom
// of the stage that stayed the same since the last frame is composed into one texture and copied from there.
#include "platform/sdl/painter.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <type_traits>

namespace plat::sdl {

namespace {

Uint8 channel(double v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }

SDL_Color toColor(const Color& c, double alpha) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a * alpha)}; }

SDL_FPoint at(const Affine& m, double x, double y) {
  double ox, oy;
  m.apply(x, y, ox, oy);
  return {static_cast<float>(std::round(ox)), static_cast<float>(std::round(oy))};
}

// How much the transform enlarges lengths along each local axis, and on average.
double scaleX(const Affine& m) { return std::hypot(m.a, m.b); }
double scaleY(const Affine& m) { return std::hypot(m.c, m.d); }
double linearScale(const Affine& m) { return std::sqrt(std::abs(m.a * m.d - m.b * m.c)); }

bool axisAligned(const Affine& m) { return std::abs(m.b) < 1e-9 && std::abs(m.c) < 1e-9 && m.a > 0 && m.d > 0; }

// Text is rendered for the size it shows at; object scales are rounded to eighths so that
// an animated scale does not open a font for every frame.
int textPixels(double fontSize, double scale) {
  double q = std::clamp(std::round(scale * 8) / 8, 0.125, 16.0);
  return std::max(1, static_cast<int>(std::lround(fontSize * q)));
}

// Signed distance from a box of half-size bx x by with corners of radius r (negative inside).
double roundBoxDistance(double px, double py, double bx, double by, double r) {
  double qx = std::abs(px) - bx + r, qy = std::abs(py) - by + r;
  double ox = std::max(qx, 0.0), oy = std::max(qy, 0.0);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0) - r;
}

}  // namespace

SDL_Surface* renderRoundBox(double hw, double hh, double r, double sw, SDL_Color fill, SDL_Color stroke) {
  int w = 2 * static_cast<int>(std::ceil(hw + sw / 2 + 1)), h = 2 * static_cast<int>(std::ceil(hh + sw / 2 + 1));
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  r = std::clamp(r, 0.0, std::min(hw, hh));
  const double fa = fill.a / 255.0, sa = stroke.a / 255.0;
  auto distance = [&](int x, int y) { return roundBoxDistance(x + 0.5 - w / 2.0, y + 0.5 - h / 2.0, hw, hh, r); };
  auto fillOf = [&](double d) { return fa * std::clamp(0.5 - d, 0.0, 1.0); };
  auto strokeOf = [&](double d) { return sw > 0 ? sa * std::clamp(0.5 - (std::abs(d) - sw / 2), 0.0, std::min(sw, 1.0)) : 0; };
  auto colour = [&](double f, double k) {
    double a = k + f * (1 - k);
    if (a <= 0) return Uint32{0};
    auto mix = [&](Uint8 cs, Uint8 cf) { return channel((cs * k + cf * f * (1 - k)) / a / 255.0); };
    return static_cast<Uint32>(channel(a)) << 24 | static_cast<Uint32>(mix(stroke.r, fill.r)) << 16 |
           static_cast<Uint32>(mix(stroke.g, fill.g)) << 8 | mix(stroke.b, fill.b);
  };
  // Only the band around the edge needs its distance: the box is symmetric about both centre lines (its
  // size is even), and along a half row the distance only grows, so the pixels nearer the centre than the
  // band all hold the full fill and those beyond it nothing.
  auto inside = [&](int x, int y) {
    double d = distance(x, y);
    return d <= 0 && fillOf(d) == fa && strokeOf(d) == 0;
  };
  auto outside = [&](int x, int y) {
    double d = distance(x, y);
    return d > 0 && fillOf(d) == 0 && strokeOf(d) == 0;
  };
  // The first x of [lo, hi) where `holds` changes from `from`, for a test that changes at most once.
  auto firstChange = [](int lo, int hi, bool from, auto&& holds) {
    while (lo < hi) {
      int mid = lo + (hi - lo) / 2;
      if (holds(mid) == from) lo = mid + 1;
      else hi = mid;
    }
    return lo;
  };
  const Uint32 full = colour(fa, 0);
  SDL_LockSurface(s);
  auto rowOf = [&](int y) { return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch); };
  for (int y = h / 2; y < h; ++y) {
    Uint32* row = rowOf(y);
    int x1 = firstChange(w / 2, w, true, [&](int x) { return inside(x, y); });
    int x2 = firstChange(x1, w, false, [&](int x) { return outside(x, y); });
    std::fill(row + w / 2, row + x1, full);
    for (int x = x1; x < x2; ++x) {
      double d = distance(x, y);
      row[x] = colour(fillOf(d), strokeOf(d));
    }
    std::fill(row + x2, row + w, Uint32{0});
    std::reverse_copy(row + w / 2, row + w, row);
    std::copy(row, row + w, rowOf(h - 1 - y));
  }
  SDL_UnlockSurface(s);
  return s;
}

// FNV-1a over the bytes of what decides a step's pixels.
struct Painter::Hash {
  std::uint64_t value = 1469598103934665603ull;
  Hash& bytes(const void* p, size_t n) {
    for (size_t i = 0; i < n; ++i) value = (value ^ static_cast<const unsigned char*>(p)[i]) * 1099511628211ull;
    return *this;
  }
  template <typename T>
  Hash& add(const T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    return bytes(&v, sizeof v);
  }
  Hash& add(const std::string& s) { return add(s.size()).bytes(s.data(), s.size()); }
  Hash& add(const Color& c) { return add(c.r).add(c.g).add(c.b).add(c.a); }
  Hash& add(const SDL_Rect& r) { return add(r.x).add(r.y).add(r.w).add(r.h); }
};

std::uint64_t Painter::describe(const DisplayObject& o, const Affine& m, double a) {
  Hash h;
  h.add(o.kind).add(m.a).add(m.b).add(m.c).add(m.d).add(m.tx).add(m.ty).add(a);
  h.add(o.fill).add(o.stroke).add(o.strokeWidth);
  switch (o.kind) {
    case Kind::Group: break;
    case Kind::Rect:
    case Kind::RoundedRect: {
      auto& r = static_cast<const Rect&>(o);
      h.add(r.w).add(r.h).add(r.cornerRadius);
      break;
    }
    case Kind::Circle: h.add(static_cast<const Circle&>(o).radius); break;
    case Kind::Line:
      for (auto& [px, py] : static_cast<const Line&>(o).points) h.add(px).add(py);
      break;
    case Kind::Image: {
      auto& img = static_cast<const Image&>(o);
      h.add(img.path).add(img.w).add(img.h).add(img.loaded);
      break;
    }
    case Kind::Text: {
      auto& t = static_cast<const Text&>(o);
      h.add(t.font).add(t.fontSize).add(t.align).add(t.metrics.width).add(t.metrics.height);
      for (auto& line : t.metrics.lines) h.add(line);
      break;
    }
  }
  return h.value;
}

Letterbox Letterbox::fit(int w, int h) {
  Letterbox lb;
  lb.width = w;
  lb.height = h;
  lb.scale = std::min(w / Display::kContentWidth, h / Display::kContentHeight);
  if (lb.scale <= 0) lb.scale = 1;
  lb.offsetX = (w - Display::kContentWidth * lb.scale) / 2;
  lb.offsetY = (h - Display::kContentHeight * lb.scale) / 2;
  return lb;
}

void Letterbox::applyTo(Display& d) const {
  d.actualContentWidth = width / scale;
  d.actualContentHeight = height / scale;
  d.screenOriginX = -offsetX / scale;
  d.screenOriginY = -offsetY / scale;
}

Painter::~Painter() { clear(); }

void Painter::clear() {
  forget();
  for (auto& [id, t] : textures_) SDL_DestroyTexture(t.texture);
  textures_.clear();
  for (auto* cache : {&shapes_, &scaled_}) {
    for (auto& [key, t] : *cache) SDL_DestroyTexture(t.texture);
    cache->clear();
  }
}

void Painter::forget() {
  for (auto* c : {&composed_, &base_}) {
    if (c->texture) SDL_DestroyTexture(c->texture);
    *c = {};
  }
  last_.clear();
  lastWhole_ = 0;
}

bool Painter::draw(SDL_Renderer* r, const Display& display, bool force) {
  r_ = r;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r, &w, &h);
  Letterbox lb = Letterbox::fit(w, h);
  items_.clear();
  hidden_.clear();
  std::vector<SDL_Rect> clips;
  collect(*display.stagePtr(), Affine{lb.scale, 0, 0, lb.scale, lb.offsetX, lb.offsetY}, 1.0, clips);
  Hash chain;
  for (auto& item : items_) item.hash = chain.add(item.hash).value;
  const std::uint64_t whole = Hash{chain}.add(w).add(h).value;
  if (!force && whole == lastWhole_) {
    r_ = nullptr;
    return false;
  }
  lastWhole_ = whole;

  const size_t from = composedUsed_ = keepLayers_ ? compose(w, h) : 0;
  if (from == 0) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
  }
  run(from, items_.size());
  renderAhead();
  last_.resize(items_.size());
  std::transform(items_.begin(), items_.end(), last_.begin(), [](const Item& i) { return i.hash; });

  // Textures not drawn this time go (texts and colours change all the time), unless the composed bottom holds them.
  auto sweep = [this](auto& cache) {
    std::erase_if(cache, [this](auto& kv) {
      auto kept = [&](const Composed& c) { return std::binary_search(c.uses.begin(), c.uses.end(), kv.second.texture); };
      if (kv.second.used || kept(composed_) || kept(base_)) return false;
      SDL_DestroyTexture(kv.second.texture);
      return true;
    });
    for (auto& kv : cache) kv.second.used = false;
  };
  for (auto* c : {&composed_, &base_}) {
    std::sort(c->uses.begin(), c->uses.end());
    c->uses.erase(std::unique(c->uses.begin(), c->uses.end()), c->uses.end());
  }
  sweep(textures_);
  sweep(shapes_);
  sweep(scaled_);
  r_ = nullptr;
  return true;
}

void Painter::collect(const DisplayObject& o, const Affine& parent, double parentAlpha, std::vector<SDL_Rect>& clips) {
  if (!o.isVisible) return;
  Affine m = parent * o.localTransform();
  if (o.alpha <= 0) {
    if (o.kind == Kind::Text) hidden_.emplace_back(&static_cast<const Text&>(o), m);
    return;
  }
  double a = parentAlpha * std::min(o.alpha, 1.0);
  const int depth = static_cast<int>(clips.size());
  if (o.kind != Kind::Group) {
    items_.push_back({Item::Draw, &o, m, a, {}, false, depth, describe(o, m, a)});
    return;
  }
  auto& g = static_cast<const Group&>(o);
  if (!g.clip) {
    for (auto& c : g.children()) collect(*c, m, a, clips);
    return;
  }
  // A clipped group (a scroll view's window): its box in pixels, inside any clip already set.
  double x0, y0, x1, y1, x2, y2, x3, y3;
  m.apply(g.clip->xMin, g.clip->yMin, x0, y0);
  m.apply(g.clip->xMax, g.clip->yMin, x1, y1);
  m.apply(g.clip->xMin, g.clip->yMax, x2, y2);
  m.apply(g.clip->xMax, g.clip->yMax, x3, y3);
  int left = static_cast<int>(std::lround(std::min({x0, x1, x2, x3})));
  int top = static_cast<int>(std::lround(std::min({y0, y1, y2, y3})));
  int right = static_cast<int>(std::lround(std::max({x0, x1, x2, x3})));
  int bottom = static_cast<int>(std::lround(std::max({y0, y1, y2, y3})));
  SDL_Rect box{left, top, std::max(0, right - left), std::max(0, bottom - top)};
  if (!clips.empty() && !SDL_IntersectRect(&box, &clips.back(), &box)) return;
  if (box.w <= 0 || box.h <= 0) return;
  items_.push_back({Item::Clip, &o, m, a, box, false, depth, Hash{}.add(1).add(box).value});
  clips.push_back(box);
  for (auto& c : g.children()) collect(*c, m, a, clips);
  clips.pop_back();
  Item back{Item::Unclip, &o, m, a, {}, !clips.empty(), depth + 1, 0};
  if (back.hadClip) back.box = clips.back();
  back.hash = Hash{}.add(2).add(back.hadClip).add(back.box).value;
  items_.push_back(back);
}

void Painter::run(size_t from, size_t to) {
  for (size_t i = from; i < to; ++i) {
    const Item& it = items_[i];
    switch (it.op) {
      case Item::Draw: drawObject(*it.object, it.m, it.alpha); break;
      case Item::Clip:
        flush();
        SDL_RenderSetClipRect(r_, &it.box);
        break;
      case Item::Unclip:
        flush();
        SDL_RenderSetClipRect(r_, it.hadClip ? &it.box : nullptr);
        break;
    }
  }
  flush();
}

// Whether this frame's steps begin with the ones composed.
bool Painter::holds(const Composed& c) const {
  return c.steps <= items_.size() && (c.steps == 0 || items_[c.steps - 1].hash == c.hash);
}

// Draws into the texture of `c` from now on, made at the output's size if it has none.
bool Painter::target(Composed& c, int w, int h) {
  if (!c.texture && SDL_RenderTargetSupported(r_)) {
    c.texture = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    c.w = w;
    c.h = h;
  }
  return c.texture && SDL_SetRenderTarget(r_, c.texture) == 0;
}

void Painter::copy(SDL_Texture* from) {
  SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(r_, from, nullptr, nullptr);
}

size_t Painter::compose(int w, int h) {
  auto otherSize = [&](const Composed& c) { return c.texture && (c.w != w || c.h != h); };
  if (otherSize(composed_) || otherSize(base_)) forget();
  const size_t n = items_.size();
  if (!holds(base_)) base_ = {base_.texture, base_.w, base_.h};
  if (!holds(composed_)) {
    composed_.steps = 0;
    composed_.uses.clear();
  }
  // The bottom that stayed as it was since the last frame, cut where no clip box is open.
  size_t stable = 0;
  while (stable < n && stable < last_.size() && items_[stable].hash == last_[stable]) ++stable;
  while (stable > composed_.steps && stable < n && items_[stable].depth > 0) --stable;
  if (stable > composed_.steps) {
    // A bottom that grows for the first time is kept as it was: a change above it starts from there.
    if (composed_.steps > 0 && base_.steps == 0 && target(base_, w, h)) {
      copy(composed_.texture);
      base_ = {base_.texture, w, h, composed_.steps, composed_.hash, composed_.uses};
    }
    if (target(composed_, w, h)) {
      if (composed_.steps == 0 && base_.steps > 0 && base_.steps <= stable) {
        copy(base_.texture);
        composed_ = {composed_.texture, w, h, base_.steps, base_.hash, base_.uses};
      } else if (composed_.steps == 0) {
        SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
        SDL_RenderClear(r_);
      }
      recording_ = &composed_.uses;
      run(composed_.steps, stable);
      recording_ = nullptr;
      composed_.steps = stable;
      composed_.hash = items_[stable - 1].hash;
    }
    SDL_SetRenderTarget(r_, nullptr);
  }
  if (composed_.steps == 0) return 0;
  copy(composed_.texture);
  return composed_.steps;
}

void Painter::drawObject(const DisplayObject& o, const Affine& m, double a) {
  switch (o.kind) {
    case Kind::Group: break;
    case Kind::Rect: rect(static_cast<const Rect&>(o), m, a); break;
    case Kind::RoundedRect: {
      auto& rc = static_cast<const Rect&>(o);
      rounded(o, m, a, rc.w / 2, rc.h / 2, rc.cornerRadius);
      break;
    }
    case Kind::Circle: {
      double rad = static_cast<const Circle&>(o).radius;
      rounded(o, m, a, rad, rad, rad);
      break;
    }
    case Kind::Line: line(static_cast<const Line&>(o), m, a); break;
    case Kind::Image: image(static_cast<const Image&>(o), m, a); break;
    case Kind::Text: text(static_cast<const Text&>(o), m, a); break;
  }
}

void Painter::rect(const Rect& o, const Affine& m, double alpha) {
  double hw = o.w / 2, hh = o.h / 2, sw = std::max(o.strokeWidth, 0.0);
  if (hw <= 0 || hh <= 0) return;
  SDL_Color fill = toColor(o.fill, alpha), stroke = toColor(o.stroke, alpha);
  bool stroked = sw > 0 && stroke.a > 0;
  if (!axisAligned(m)) {
    // Turned: the stroke band as four quads around the fill.
    auto box = [&](double x0, double y0, double x1, double y1) {
      return std::vector<SDL_FPoint>{at(m, x0, y0), at(m, x1, y0), at(m, x1, y1), at(m, x0, y1)};
    };
    if (fill.a > 0) polygon(box(-hw, -hh, hw, hh), fill);
    if (!stroked) return;
    double o2 = sw / 2;
    if (hw <= o2 || hh <= o2) {
      polygon(box(-hw - o2, -hh - o2, hw + o2, hh + o2), stroke);
      return;
    }
    polygon(box(-hw - o2, -hh - o2, hw + o2, -hh + o2), stroke);
    polygon(box(-hw - o2, hh - o2, hw + o2, hh + o2), stroke);
    polygon(box(-hw - o2, -hh + o2, -hw + o2, hh - o2), stroke);
    polygon(box(hw - o2, -hh + o2, hw + o2, hh - o2), stroke);
    return;
  }
  auto X = [&](double x) { return m.a * x + m.tx; };
  auto Y = [&](double y) { return m.d * y + m.ty; };
  if (fill.a > 0) fillRect(X(-hw), Y(-hh), X(hw), Y(hh), fill);
  if (!stroked) return;
  double o2 = sw / 2;
  if (hw <= o2 || hh <= o2) {
    fillRect(X(-hw - o2), Y(-hh - o2), X(hw + o2), Y(hh + o2), stroke);
    return;
  }
  fillRect(X(-hw - o2), Y(-hh - o2), X(hw + o2), Y(-hh + o2), stroke);
  fillRect(X(-hw - o2), Y(hh - o2), X(hw + o2), Y(hh + o2), stroke);
  fillRect(X(-hw - o2), Y(-hh + o2), X(-hw + o2), Y(hh - o2), stroke);
  fillRect(X(hw - o2), Y(-hh + o2), X(hw + o2), Y(hh - o2), stroke);
}

void Painter::rounded(const DisplayObject& o, const Affine& m, double alpha, double hw, double hh, double radius) {
  if (hw <= 0 || hh <= 0 || alpha <= 0) return;
  SDL_Color fill = toColor(o.fill, 1), stroke = toColor(o.stroke, 1);
  double sw = std::max(o.strokeWidth, 0.0);
  if (stroke.a == 0) sw = 0;
  if (fill.a == 0 && sw == 0) return;
  // The shape in output pixels, to a quarter pixel, so that equal shapes share one texture.
  double sx = scaleX(m), sy = scaleY(m), sm = std::min(sx, sy);
  auto q = [](double v) { return std::round(v * 4) / 4; };
  double pw = q(hw * sx), ph = q(hh * sy), pr = q(radius * sm), ps = q(sw * sm);
  if (pw <= 0 || ph <= 0) return;
  char key[160];
  std::snprintf(key, sizeof key, "%.2f %.2f %.2f %.2f %02x%02x%02x%02x %02x%02x%02x%02x", pw, ph, pr, ps, fill.r,
                fill.g, fill.b, fill.a, stroke.r, stroke.g, stroke.b, ps > 0 ? stroke.a : 0);
  SDL_Texture* tex = nullptr;
  if (auto it = shapes_.find(key); it != shapes_.end()) {
    tex = use(it->second);
  } else if (SDL_Surface* s = renderRoundBox(pw, ph, pr, ps, fill, stroke)) {
    tex = keep(shapes_, key, s);
    SDL_FreeSurface(s);
  }
  if (!tex) return;
  int tw = 0, th = 0;
  SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
  quad(tex, m, -tw / 2.0 / sx, -th / 2.0 / sy, tw / sx, th / sy, {255, 255, 255, channel(alpha)});
}

void Painter::line(const Line& l, const Affine& m, double alpha) {
  SDL_Color c = toColor(l.stroke, alpha);
  if (c.a == 0 || l.strokeWidth <= 0 || l.points.size() < 2) return;
  // Every segment is a quad in local units, so that it turns and scales with its object.
  double half = l.strokeWidth / 2;
  // At least a pixel wide on the screen, so that a hairline never vanishes.
  half = std::max(half, 0.5 / std::max(linearScale(m), 1e-9));
  for (size_t i = 1; i < l.points.size(); ++i) {
    auto [px, py] = l.points[i - 1];
    auto [qx, qy] = l.points[i];
    double dx = qx - px, dy = qy - py, len = std::hypot(dx, dy);
    if (len <= 0) continue;
    double nx = -dy / len * half, ny = dx / len * half;
    polygon({at(m, px + nx, py + ny), at(m, qx + nx, qy + ny), at(m, qx - nx, qy - ny), at(m, px - nx, py - ny)}, c);
  }
}

void Painter::image(const Image& img, const Affine& m, double alpha) {
  if (!img.loaded || img.w <= 0 || img.h <= 0) return;
  CachedSurface s = media_.picture(img.path);
  if (!s.surface) return;
  SDL_Color c = toColor(img.fill, alpha);
  if (!axisAligned(m)) {
    quad(texture(s), m, -img.w / 2, -img.h / 2, img.w, img.h, c);
    return;
  }
  SDL_Rect dst = pixelRect(m, -img.w / 2, -img.h / 2, img.w, img.h);
  if (dst.w <= 0 || dst.h <= 0) return;
  // Scaled once to the size it shows at: a plain copy each frame costs far less than a stretch.
  SDL_Texture* tex = nullptr;
  constexpr long kMaxScaledPixels = 4096L * 4096L;
  if ((dst.w == s.surface->w && dst.h == s.surface->h) || static_cast<long>(dst.w) * dst.h > kMaxScaledPixels) {
    tex = texture(s);
  } else {
    std::string key = std::to_string(s.id) + " " + std::to_string(dst.w) + "x" + std::to_string(dst.h);
    if (auto it = scaled_.find(key); it != scaled_.end()) {
      tex = use(it->second);
    } else if (SDL_Surface* d = SDL_CreateRGBSurfaceWithFormat(0, dst.w, dst.h, 32, SDL_PIXELFORMAT_ARGB8888)) {
      if (SDL_SoftStretchLinear(s.surface, nullptr, d, nullptr) == 0) tex = keep(scaled_, key, d);
      SDL_FreeSurface(d);
    }
    if (!tex) tex = texture(s);
  }
  blit(tex, dst, c, s.opaque);
}

void Painter::text(const Text& t, const Affine& m, double alpha) {
  const auto& lines = t.metrics.lines;
  if (lines.empty()) return;
  SDL_Color c = toColor(t.fill, alpha);
  if (c.a == 0) return;
  int px = textPixels(t.fontSize, linearScale(m));
  double k = px / std::max(t.fontSize, 1e-6);  // rendered pixels per local unit
  double w = t.metrics.width, h = t.metrics.height;
  double step = h / static_cast<double>(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    CachedSurface s = media_.line(t.font, px, lines[i]);
    if (!s.surface) continue;
    double lw = s.surface->w / k, lh = s.surface->h / k;
    double left = t.align == Align::Left ? -w / 2 : t.align == Align::Right ? w / 2 - lw : -lw / 2;
    quad(texture(s), m, left, -h / 2 + step * static_cast<double>(i), lw, lh, c);
  }
}

// A text waiting at no alpha (the words on a disc that a solve shows) gets its lines rendered ahead, one new
// line a frame, so that the frame that shows it has them at hand.
void Painter::renderAhead() {
  bool rendered = false;
  for (const auto& [t, m] : hidden_) {
    const int px = textPixels(t->fontSize, linearScale(m));
    for (const auto& line : t->metrics.lines) {
      if (media_.hasLine(t->font, px, line)) {
        media_.line(t->font, px, line);  // kept while it waits
      } else if (!rendered) {
        media_.line(t->font, px, line);
        rendered = true;
      }
    }
  }
}

SDL_Rect Painter::pixelRect(const Affine& m, double x0, double y0, double w, double h) {
  int l = static_cast<int>(std::lround(m.a * x0 + m.tx)), t = static_cast<int>(std::lround(m.d * y0 + m.ty));
  int r = static_cast<int>(std::lround(m.a * (x0 + w) + m.tx)), b = static_cast<int>(std::lround(m.d * (y0 + h) + m.ty));
  return {l, t, r - l, b - t};
}

void Painter::blit(SDL_Texture* tex, const SDL_Rect& dst, SDL_Color c, bool opaque) {
  if (!tex || dst.w <= 0 || dst.h <= 0) return;
  flush();
  bool plain = opaque && c.a == 255 && c.r == 255 && c.g == 255 && c.b == 255;
  SDL_SetTextureBlendMode(tex, plain ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(tex, c.a);
  SDL_RenderCopy(r_, tex, nullptr, &dst);
}

void Painter::quad(SDL_Texture* tex, const Affine& m, double x0, double y0, double w, double h, SDL_Color c) {
  if (!tex) return;
  if (axisAligned(m)) {
    blit(tex, pixelRect(m, x0, y0, w, h), c, false);
    return;
  }
  flush();
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, 255);
  SDL_Vertex v[4] = {{at(m, x0, y0), c, {0, 0}},
                     {at(m, x0 + w, y0), c, {1, 0}},
                     {at(m, x0 + w, y0 + h), c, {1, 1}},
                     {at(m, x0, y0 + h), c, {0, 1}}};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(r_, tex, v, 4, idx, 6);
}

void Painter::fillRect(double x0, double y0, double x1, double y1, SDL_Color c) {
  int l = static_cast<int>(std::lround(x0)), t = static_cast<int>(std::lround(y0));
  int r = static_cast<int>(std::lround(x1)), b = static_cast<int>(std::lround(y1));
  if (r <= l || b <= t || c.a == 0) return;
  flush();
  SDL_Rect rc{l, t, r - l, b - t};
  SDL_SetRenderDrawBlendMode(r_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, c.a);
  SDL_RenderFillRect(r_, &rc);
}

// A convex outline, as triangles from the top down, alternating sides: each one a flat band across the
// shape, which keeps the rasteriser's boxes small.
void Painter::polygon(const std::vector<SDL_FPoint>& pts, SDL_Color c) {
  size_t n = pts.size();
  if (n < 3) return;
  size_t top = 0;
  for (size_t i = 1; i < n; ++i)
    if (pts[i].y < pts[top].y) top = i;
  size_t a = top, b = top, nl = (top + n - 1) % n, nr = (top + 1) % n;  // a: left end, b: right end
  for (size_t used = 1; used < n; ++used) {
    if (pts[nl].y < pts[nr].y) {
      if (a != b) tri(pts[a], pts[b], pts[nl], c);
      a = nl;
      nl = (nl + n - 1) % n;
    } else {
      if (a != b) tri(pts[a], pts[b], pts[nr], c);
      b = nr;
      nr = (nr + 1) % n;
    }
  }
}

void Painter::tri(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_Color col) {
  batch_.push_back({a, col, {0, 0}});
  batch_.push_back({b, col, {0, 0}});
  batch_.push_back({c, col, {0, 0}});
}

void Painter::flush() {
  if (batch_.empty()) return;
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(r_, nullptr, batch_.data(), static_cast<int>(batch_.size()), nullptr, 0);
  batch_.clear();
}

SDL_Texture* Painter::keep(std::map<std::string, Tex>& cache, const std::string& key, SDL_Surface* s) {
  SDL_Texture* t = SDL_CreateTextureFromSurface(r_, s);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return use(cache[key] = Tex{t, true});
}

SDL_Texture* Painter::use(Tex& t) {
  t.used = true;
  if (recording_) recording_->push_back(t.texture);
  return t.texture;
}

SDL_Texture* Painter::texture(const CachedSurface& s) {
  if (!s.surface) return nullptr;
  auto it = textures_.find(s.id);
  if (it == textures_.end()) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(r_, s.surface);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    it = textures_.emplace(s.id, Tex{t, true}).first;
  }
  return use(it->second);
}

}  // namespace plat::sdl
