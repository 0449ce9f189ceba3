// Reads and writes pictures as plain RGBA bytes through SDL_image.
#include "platform/sdl/pixels.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace plat::sdl {

// Both directions go through an SDL surface in ABGR8888, whose bytes lie in memory as R, G, B, A
// on a little-endian machine, so the pixels need no reordering between Pixels and the surface.
std::optional<Pixels> readPicture(const std::filesystem::path& file) {
  SDL_Surface* raw = IMG_Load(file.string().c_str());
  if (!raw) return std::nullopt;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);  // bytes R, G, B, A
  SDL_FreeSurface(raw);
  if (!s) return std::nullopt;
  Pixels p;
  p.width = s->w;
  p.height = s->h;
  p.rgba.resize(static_cast<size_t>(s->w) * s->h * 4);
  SDL_LockSurface(s);
  // Rows are copied one by one because SDL may pad them: pitch can exceed width * 4, while rgba is
  // packed.
  for (int y = 0; y < s->h; ++y)
    std::memcpy(&p.rgba[static_cast<size_t>(y) * s->w * 4], static_cast<const Uint8*>(s->pixels) + y * s->pitch,
                static_cast<size_t>(s->w) * 4);
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return p;
}

bool writePng(const Pixels& pixels, const std::filesystem::path& file) {
  if (pixels.width <= 0 || pixels.height <= 0 ||
      pixels.rgba.size() != static_cast<size_t>(pixels.width) * pixels.height * 4)
    return false;
  // The surface borrows the caller's bytes, so pixels must outlive it; the size check above keeps
  // SDL from reading past the vector.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.rgba.data()), pixels.width,
                                                      pixels.height, 32, pixels.width * 4, SDL_PIXELFORMAT_ABGR8888);
  if (!s) return false;
  bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace plat::sdl
