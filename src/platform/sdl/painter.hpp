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
  void rect(const Rect& o, const Affine& m, double alpha);
  void rounded(const DisplayObject& o, const Affine& m, double alpha, double hw, double hh, double radius);
  void line(const Line& l, const Affine& m, double alpha);
  void image(const Image& img, const Affine& m, double alpha);
  void text(const Text& t, const Affine& m, double alpha);
  static SDL_Rect pixelRect(const Affine& m, double x0, double y0, double w, double h);
  void blit(SDL_Texture* tex, const SDL_Rect& dst, SDL_Color c, bool opaque);
  void quad(SDL_Texture* tex, const Affine& m, double x0, double y0, double w, double h, SDL_Color c);
  void fillRect(double x0, double y0, double x1, double y1, SDL_Color c);
  void polygon(const std::vector<SDL_FPoint>& pts, SDL_Color c);
  void tri(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_Color col);
  void flush();
  SDL_Texture* texture(const CachedSurface& s);
  SDL_Texture* keep(std::map<std::string, Tex>& cache, const std::string& key, SDL_Surface* s);

  Media& media_;
  SDL_Renderer* r_ = nullptr;
  std::vector<SDL_Vertex> batch_;
  std::map<std::uint64_t, Tex> textures_;   // pictures and text lines, by surface id
  std::map<std::string, Tex> shapes_;        // rounded rectangles and circles, by size and colours
  std::map<std::string, Tex> scaled_;        // pictures scaled to the size they show at
};

}  // namespace plat::sdl
