// Draws the display tree into an SDL renderer: the 640 x 960 content area letterboxed into its output.
#pragma once

#include <cstdint>
#include <map>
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

// One painter per renderer: it keeps that renderer's textures.
class Painter {
 public:
  explicit Painter(Media& media) : media_(media) {}
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // Clears to black and draws the stage (objects may reach into the bars, as on a phone).
  void draw(SDL_Renderer* r, const Display& display);
  // Frees the textures; call before the renderer goes.
  void clear();

 private:
  struct Tex {
    SDL_Texture* texture = nullptr;
    bool used = true;
  };
  void drawObject(const DisplayObject& o, const Affine& parent, double parentAlpha);
  void shape(const DisplayObject& o, const Affine& m, double alpha, double hw, double hh, double radius);
  void line(const Line& l, const Affine& m, double alpha);
  void image(const Image& img, const Affine& m, double alpha);
  void text(const Text& t, const Affine& m, double alpha);
  void quad(const CachedSurface& s, const Affine& m, double x0, double y0, double w, double h, SDL_Color c);
  void fan(const std::vector<SDL_FPoint>& pts, SDL_FPoint centre, SDL_Color c);
  void ring(const std::vector<SDL_FPoint>& outer, const std::vector<SDL_FPoint>& inner, SDL_Color c);
  void tri(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_Color col);
  void flush();
  SDL_Texture* texture(const CachedSurface& s);

  Media& media_;
  SDL_Renderer* r_ = nullptr;
  double scale_ = 1;
  std::vector<SDL_Vertex> batch_;
  std::map<std::uint64_t, Tex> textures_;
};

}  // namespace plat::sdl
