// Draws the display tree into an SDL renderer: the 640 x 960 content area letterboxed into its output.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/display.hpp"
#include "platform/sdl/media.hpp"

namespace plat::sdl {

// Uniform scale and centring of the content area in an output of w x h pixels.
struct Letterbox {
  double scale = 1, offsetX = 0, offsetY = 0;
  int width = 0, height = 0;
  static Letterbox fit(int w, int h);
  std::pair<double, double> toContent(double px, double py) const {
    return {(px - offsetX) / scale, (py - offsetY) / scale};
  }
  // The visible area in content units, as the display reports it.
  void applyTo(Display& d) const;
};

// A rounded box (a circle when the radius is half its size) of half-size hw x hh in pixels, with its fill
// and a stroke of width sw centred on its edge, coverage-blended over each pixel, stroke over fill; an
// ARGB surface of even size, the box at its centre.
SDL_Surface* renderRoundBox(double hw, double hh, double r, double sw, SDL_Color fill, SDL_Color stroke);

// One painter per renderer: it keeps that renderer's textures.
// What lies at the bottom of the stage and stayed the same since the last frame (a backdrop, a dim layer)
// is composed once into a texture of the output's size and copied from there while it stays the same; the
// pixels are the same as drawing everything anew. Before the composed bottom first grows, what it held is
// kept in a second texture, which a later change above that height starts from.
class Painter {
 public:
  // keepLayers false: every frame is drawn from nothing (to compare against).
  explicit Painter(Media& media, bool keepLayers = true) : media_(media), keepLayers_(keepLayers) {}
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // Clears to black and draws the stage (objects may reach into the bars, as on a phone). Unless forced,
  // a frame the same as the last one drawn is not drawn again: false then, and the output keeps the last.
  bool draw(SDL_Renderer* r, const Display& display, bool force = true);
  // Frees the textures; call before the renderer goes.
  void clear();
  // Drops the composed bottom, so that the next frame is drawn from nothing.
  void forget();
  // How many steps of the last frame came from the composed bottom, and how many it had.
  size_t composedSteps() const { return composedUsed_; }
  size_t steps() const { return items_.size(); }

 private:
  struct Tex {
    SDL_Texture* texture = nullptr;
    bool used = true;
  };
  // One step of a frame, in drawing order: an object with its transform and alpha, or a clip box set or lifted.
  struct Item {
    enum Op { Draw, Clip, Unclip } op = Draw;
    const DisplayObject* object = nullptr;
    Affine m;
    double alpha = 1;
    SDL_Rect box{};        // Clip: the box; Unclip: the box to go back to, when hadClip
    bool hadClip = false;  // Unclip: a clip was set around the group
    int depth = 0;         // clip boxes open before this step
    std::uint64_t hash = 0;  // of this step and every one before it
  };
  // The bottom steps composed, and what they were.
  struct Composed {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    size_t steps = 0;
    std::uint64_t hash = 0;
    std::vector<SDL_Texture*> uses;  // textures of those steps, kept while it holds
  };
  struct Hash;
  static std::uint64_t describe(const DisplayObject& o, const Affine& m, double a);
  void collect(const DisplayObject& o, const Affine& parent, double parentAlpha, std::vector<SDL_Rect>& clips);
  void run(size_t from, size_t to);
  size_t compose(int w, int h);
  bool holds(const Composed& c) const;
  bool target(Composed& c, int w, int h);
  void copy(SDL_Texture* from);
  void drawObject(const DisplayObject& o, const Affine& m, double a);
  void rect(const Rect& o, const Affine& m, double alpha);
  void rounded(const DisplayObject& o, const Affine& m, double alpha, double hw, double hh, double radius);
  void line(const Line& l, const Affine& m, double alpha);
  void image(const Image& img, const Affine& m, double alpha);
  void text(const Text& t, const Affine& m, double alpha);
  void renderAhead();
  static SDL_Rect pixelRect(const Affine& m, double x0, double y0, double w, double h);
  void blit(SDL_Texture* tex, const SDL_Rect& dst, SDL_Color c, bool opaque);
  void quad(SDL_Texture* tex, const Affine& m, double x0, double y0, double w, double h, SDL_Color c);
  void fillRect(double x0, double y0, double x1, double y1, SDL_Color c);
  void polygon(const std::vector<SDL_FPoint>& pts, SDL_Color c);
  void tri(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_Color col);
  void flush();
  SDL_Texture* texture(const CachedSurface& s);
  SDL_Texture* use(Tex& t);
  SDL_Texture* keep(std::map<std::string, Tex>& cache, const std::string& key, SDL_Surface* s);

  Media& media_;
  const bool keepLayers_;
  SDL_Renderer* r_ = nullptr;
  std::vector<Item> items_;
  std::vector<std::pair<const Text*, Affine>> hidden_;  // texts in the tree at no alpha, where they would show
  std::vector<std::uint64_t> last_;  // the steps' hashes of the last frame
  Composed composed_;
  // A shorter bottom kept beside it, so that a change above it (a trace band going) starts again from there.
  Composed base_;
  size_t composedUsed_ = 0;
  std::uint64_t lastWhole_ = 0;  // the whole of the last frame drawn, with its output size
  std::vector<SDL_Texture*>* recording_ = nullptr;  // while composing: where the textures used go
  std::vector<SDL_Vertex> batch_;
  std::map<std::uint64_t, Tex> textures_;   // pictures and text lines, by surface id
  std::map<std::string, Tex> shapes_;        // rounded rectangles and circles, by size and colours
  std::map<std::string, Tex> scaled_;        // pictures scaled to the size they show at
};

}  // namespace plat::sdl
