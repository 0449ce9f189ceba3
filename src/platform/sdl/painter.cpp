// Draws the display tree into an SDL renderer: triangles for shapes and lines, textured quads for the rest.
#include "platform/sdl/painter.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace plat::sdl {

namespace {

SDL_Color toColor(const Color& c, double alpha) {
  auto ch = [](double v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a * alpha)};
}

SDL_FPoint at(const Affine& m, double x, double y) {
  double ox, oy;
  m.apply(x, y, ox, oy);
  return {static_cast<float>(ox), static_cast<float>(oy)};
}

// How much the transform enlarges lengths (the mean of its two axes).
double linearScale(const Affine& m) { return std::sqrt(std::abs(m.a * m.d - m.b * m.c)); }

// Points around a box of half-size hw x hh with corners of radius r, clockwise from the top right;
// n + 1 points per corner whatever r is, so that two outlines can be joined point by point.
std::vector<SDL_FPoint> outline(const Affine& m, double hw, double hh, double r, int n) {
  r = std::clamp(r, 0.0, std::min(hw, hh));
  const double cx[4] = {hw - r, hw - r, -hw + r, -hw + r};
  const double cy[4] = {-hh + r, hh - r, hh - r, -hh + r};
  std::vector<SDL_FPoint> pts;
  pts.reserve(4 * (n + 1));
  for (int corner = 0; corner < 4; ++corner) {
    for (int i = 0; i <= n; ++i) {
      double a = (corner - 1 + (n ? static_cast<double>(i) / n : 0.0)) * std::numbers::pi / 2;
      pts.push_back(at(m, cx[corner] + r * std::cos(a), cy[corner] + r * std::sin(a)));
    }
  }
  return pts;
}

// Segments per rounded corner: enough that the chord error stays well under a pixel.
int cornerSegments(double radiusPx) {
  if (radiusPx <= 0) return 0;
  return std::clamp(static_cast<int>(std::ceil(std::sqrt(radiusPx) * 2)), 2, 40);
}

bool axisAligned(const Affine& m) {
  return std::abs(m.b) < 1e-9 && std::abs(m.c) < 1e-9 && m.a > 0 && m.d > 0;
}

// Text is rendered for the size it shows at; object scales are rounded to eighths so that
// an animated scale does not open a font for every frame.
int textPixels(double fontSize, double scale) {
  double q = std::clamp(std::round(scale * 8) / 8, 0.125, 16.0);
  return std::max(1, static_cast<int>(std::lround(fontSize * q)));
}

}  // namespace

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
  for (auto& [id, t] : textures_) SDL_DestroyTexture(t.texture);
  textures_.clear();
}

void Painter::draw(SDL_Renderer* r, const Display& display) {
  r_ = r;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r, &w, &h);
  Letterbox lb = Letterbox::fit(w, h);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  Affine base{lb.scale, 0, 0, lb.scale, lb.offsetX, lb.offsetY};
  for (auto& c : display.stagePtr()->children()) drawObject(*c, base, 1.0);
  flush();
  // Textures not drawn this time go: texts change all the time.
  std::erase_if(textures_, [](auto& kv) {
    if (kv.second.used) return false;
    SDL_DestroyTexture(kv.second.texture);
    return true;
  });
  for (auto& [id, t] : textures_) t.used = false;
  r_ = nullptr;
}

void Painter::drawObject(const DisplayObject& o, const Affine& parent, double parentAlpha) {
  if (!o.isVisible || o.alpha <= 0) return;
  Affine m = parent * o.localTransform();
  double a = parentAlpha * std::min(o.alpha, 1.0);
  switch (o.kind) {
    case Kind::Group:
      for (auto& c : static_cast<const Group&>(o).children()) drawObject(*c, m, a);
      break;
    case Kind::Rect:
    case Kind::RoundedRect: {
      auto& rc = static_cast<const Rect&>(o);
      shape(o, m, a, rc.w / 2, rc.h / 2, o.kind == Kind::RoundedRect ? rc.cornerRadius : 0);
      break;
    }
    case Kind::Circle: {
      double rad = static_cast<const Circle&>(o).radius;
      shape(o, m, a, rad, rad, rad);
      break;
    }
    case Kind::Line: line(static_cast<const Line&>(o), m, a); break;
    case Kind::Image: image(static_cast<const Image&>(o), m, a); break;
    case Kind::Text: text(static_cast<const Text&>(o), m, a); break;
  }
}

void Painter::shape(const DisplayObject& o, const Affine& m, double alpha, double hw, double hh,
                    double radius) {
  if (hw <= 0 || hh <= 0) return;
  double sw = std::max(o.strokeWidth, 0.0);
  double px = linearScale(m);
  int n = cornerSegments((radius + sw / 2) * px);
  SDL_FPoint centre = at(m, 0, 0);
  SDL_Color fill = toColor(o.fill, alpha);
  if (fill.a > 0) fan(outline(m, hw, hh, radius, n), centre, fill);
  SDL_Color stroke = toColor(o.stroke, alpha);
  if (sw <= 0 || stroke.a == 0) return;
  // The stroke is centred on the edge: half outside, half inside.
  auto outer = outline(m, hw + sw / 2, hh + sw / 2, radius > 0 ? radius + sw / 2 : 0, n);
  if (hw - sw / 2 <= 0 || hh - sw / 2 <= 0) {
    fan(outer, centre, stroke);
    return;
  }
  ring(outer, outline(m, hw - sw / 2, hh - sw / 2, std::max(radius - sw / 2, 0.0), n), stroke);
}

void Painter::line(const Line& l, const Affine& m, double alpha) {
  SDL_Color c = toColor(l.stroke, alpha);
  if (c.a == 0 || l.strokeWidth <= 0 || l.points.size() < 2) return;
  // At least a pixel wide, so that a hairline never vanishes.
  double half = std::max(0.5, l.strokeWidth * linearScale(m) / 2);
  for (size_t i = 1; i < l.points.size(); ++i) {
    SDL_FPoint p = at(m, l.points[i - 1].first, l.points[i - 1].second);
    SDL_FPoint q = at(m, l.points[i].first, l.points[i].second);
    double dx = q.x - p.x, dy = q.y - p.y, len = std::hypot(dx, dy);
    if (len <= 0) continue;
    float nx = static_cast<float>(-dy / len * half), ny = static_cast<float>(dx / len * half);
    SDL_FPoint a{p.x + nx, p.y + ny}, b{q.x + nx, q.y + ny}, cc{q.x - nx, q.y - ny}, d{p.x - nx, p.y - ny};
    tri(a, b, cc, c);
    tri(a, cc, d, c);
  }
}

void Painter::image(const Image& img, const Affine& m, double alpha) {
  if (!img.loaded || img.w <= 0 || img.h <= 0) return;
  CachedSurface s = media_.picture(img.path);
  if (!s.surface) return;
  quad(s, m, -img.w / 2, -img.h / 2, img.w, img.h, toColor(img.fill, alpha));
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
    quad(s, m, left, -h / 2 + step * static_cast<double>(i), lw, lh, c);
  }
}

void Painter::quad(const CachedSurface& s, const Affine& m, double x0, double y0, double w, double h,
                   SDL_Color c) {
  SDL_Texture* tex = texture(s);
  if (!tex) return;
  flush();
  if (axisAligned(m)) {
    SDL_FRect dst{static_cast<float>(m.a * x0 + m.tx), static_cast<float>(m.d * y0 + m.ty),
                  static_cast<float>(m.a * w), static_cast<float>(m.d * h)};
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    SDL_RenderCopyF(r_, tex, nullptr, &dst);
    return;
  }
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, 255);
  SDL_Vertex v[4] = {{at(m, x0, y0), c, {0, 0}},
                     {at(m, x0 + w, y0), c, {1, 0}},
                     {at(m, x0 + w, y0 + h), c, {1, 1}},
                     {at(m, x0, y0 + h), c, {0, 1}}};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(r_, tex, v, 4, idx, 6);
}

void Painter::fan(const std::vector<SDL_FPoint>& pts, SDL_FPoint centre, SDL_Color c) {
  for (size_t i = 0; i < pts.size(); ++i) tri(centre, pts[i], pts[(i + 1) % pts.size()], c);
}

void Painter::ring(const std::vector<SDL_FPoint>& outer, const std::vector<SDL_FPoint>& inner, SDL_Color c) {
  size_t n = std::min(outer.size(), inner.size());
  for (size_t i = 0; i < n; ++i) {
    size_t j = (i + 1) % n;
    tri(outer[i], outer[j], inner[j], c);
    tri(outer[i], inner[j], inner[i], c);
  }
}

void Painter::tri(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_Color col) {
  batch_.push_back({a, col, {0, 0}});
  batch_.push_back({b, col, {0, 0}});
  batch_.push_back({c, col, {0, 0}});
}

void Painter::flush() {
  if (batch_.empty()) return;
  SDL_RenderGeometry(r_, nullptr, batch_.data(), static_cast<int>(batch_.size()), nullptr, 0);
  batch_.clear();
}

SDL_Texture* Painter::texture(const CachedSurface& s) {
  auto it = textures_.find(s.id);
  if (it == textures_.end()) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(r_, s.surface);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    it = textures_.emplace(s.id, Tex{t, true}).first;
  }
  it->second.used = true;
  return it->second.texture;
}

}  // namespace plat::sdl
