// Fonts, text measuring and line renderings, and pictures, loaded through SDL_ttf and SDL_image.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/display.hpp"
#include "platform/resources.hpp"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace plat::sdl {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A cached surface with an id that is never reused, so that renderers can cache textures by it.
struct CachedSurface {
  SDL_Surface* surface = nullptr;
  std::uint64_t id = 0;
  bool opaque = false;  // every pixel fully opaque: drawn without blending when nothing fades it
};

// Splits UTF-8 text into lines no wider than maxWidth by the measure given (words first, then letters).
std::vector<std::string> wrapText(const std::string& text, double maxWidth,
                                  const std::function<double(const std::string&)>& widthOf);

class Media : public ResourceMetrics {
 public:
  explicit Media(const Resources& resources);
  ~Media() override;
  Media(const Media&) = delete;
  Media& operator=(const Media&) = delete;

  TextMetrics measureText(const std::string& font, double size, const std::string& text,
                          double wrapWidth) override;
  std::optional<std::pair<double, double>> imageSize(const std::string& path) override;

  // The font of that name at a pixel size; null only when not even a system font could be opened.
  TTF_Font* font(const std::string& name, int pixels);
  // One line rendered in white (tinted when drawn); an empty surface for empty or unrenderable text.
  CachedSurface line(const std::string& fontName, int pixels, const std::string& text);
  // Whether that line's rendering is at hand.
  bool hasLine(const std::string& fontName, int pixels, const std::string& text);
  // The picture by resource name; an empty surface when it is missing or unreadable.
  CachedSurface picture(const std::string& path);

  // Forgets line renderings not used since the previous call (texts change all the time).
  void trim();

 private:
  std::string fontFile(const std::string& name);
  std::string lineKey(const std::string& fontName, int pixels, const std::string& text);
  TTF_Font* openFont(const std::string& file, int pixels);
  void warnOnce(const std::string& what, const std::string& name);

  struct FontDeleter {
    void operator()(TTF_Font* f) const;
  };
  struct LineEntry {
    SurfacePtr surface;
    std::uint64_t id = 0;
    bool used = true;
  };

  const Resources& resources_;
  std::string systemFile_, systemBoldFile_;
  std::map<std::string, std::string> fontFiles_;  // font name -> file ("" = none)
  std::map<std::string, std::string> fontBytes_;  // file -> its bytes ("" = unreadable); outlives the fonts
  std::map<std::pair<std::string, int>, std::unique_ptr<TTF_Font, FontDeleter>> fonts_;
  std::map<std::string, LineEntry> lines_;
  std::map<std::string, CachedSurface> pictures_;  // owns the surfaces
  std::vector<SurfacePtr> pictureSurfaces_;
  std::set<std::string> warned_;
  std::uint64_t nextId_ = 1;
};

}  // namespace plat::sdl
