// Fonts, text measuring and line renderings, and pictures, loaded through SDL_ttf and SDL_image.
#include "platform/sdl/media.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string_view>

namespace plat::sdl {

namespace {

// A system face: its file, the Debian package's folder for it, and a fontconfig pattern for elsewhere.
struct SystemFace {
  // Also compared with the file name in fontconfig's answer, so it must match the installed name
  // exactly, case included.
  const char* file;
  const char* debianDir;
  // Pasted between single quotes into a shell command by findSystemFont, so it must not contain a
  // quote itself.
  const char* pattern;
};

// The phone's own system font first; DejaVu only where Roboto is not installed.
constexpr const char* kRobotoDir = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/";
constexpr const char* kDejaVuDir = "/usr/share/fonts/truetype/dejavu/";
constexpr SystemFace kRegular{"Roboto-Regular.ttf", kRobotoDir, "Roboto:style=Regular"};
constexpr SystemFace kBold{"Roboto-Bold.ttf", kRobotoDir, "Roboto:style=Bold"};
constexpr SystemFace kRegularFallback{"DejaVuSans.ttf", kDejaVuDir, "DejaVu Sans"};
constexpr SystemFace kBoldFallback{"DejaVuSans-Bold.ttf", kDejaVuDir, "DejaVu Sans:bold"};

// The face's file: the package's place first, then fontconfig's answer when it is that very file (fontconfig
// answers every pattern with something).
std::string findSystemFont(const SystemFace& face) {
  // The error_code overload makes a missing or unreadable path count as "not a file" instead of
  // throwing.
  std::error_code ec;
  std::filesystem::path direct = std::filesystem::path(face.debianDir) / face.file;
  if (std::filesystem::is_regular_file(direct, ec)) return direct.string();
  // A fixed command line: nothing from outside goes into it.
  std::string cmd = std::string("fc-match -f '%{file}' '") + face.pattern + "' 2>/dev/null";
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    pclose(p);
  }
  std::filesystem::path found(out);
  // With no fc-match or no answer, out is empty, its file name differs from face.file, and the
  // caller gets the empty string that means "not found".
  if (found.filename() == face.file && std::filesystem::is_regular_file(found, ec)) return out;
  return {};
}

int pixelsFor(double size) { return std::max(1, static_cast<int>(std::lround(size))); }

// Byte length of the UTF-8 sequence that starts with c.
size_t utf8Length(unsigned char c) {
  if (c < 0x80) return 1;
  if ((c >> 5) == 0x6) return 2;
  if ((c >> 4) == 0xE) return 3;
  if ((c >> 3) == 0x1E) return 4;
  // A stray continuation or invalid byte counts as one byte long, so loops that step by this
  // length always advance. The length may run past the end of a truncated string; callers have to
  // allow for that.
  return 1;
}

size_t codePoints(const std::string& s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); i += utf8Length(static_cast<unsigned char>(s[i]))) ++n;
  return n;
}

// A PNG's or a JPEG's size from its header, so that laying a picture out does not decode it; nothing for
// any other file, which is then decoded instead.
std::optional<std::pair<int, int>> sizeFromHeader(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char b[24] = {};
  if (!in.read(reinterpret_cast<char*>(b), 2)) return std::nullopt;
  auto be16 = [](const unsigned char* p) { return p[0] << 8 | p[1]; };
  if (b[0] == 0x89 && b[1] == 'P') {
    // Signature, then the IHDR chunk: length, type, width, height.
    if (!in.read(reinterpret_cast<char*>(b + 2), 22) || std::string_view(reinterpret_cast<char*>(b + 12), 4) != "IHDR")
      return std::nullopt;
    auto be32 = [](const unsigned char* p) {
      // The top byte is widened before the shift because, as an int, a value of 0x80 or more would
      // reach the sign bit.
      return static_cast<long>(static_cast<unsigned long>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]);
    };
    const long w = be32(b + 16), h = be32(b + 20);
    // Sides over 65536 are not taken from the header; the caller falls back to decoding the
    // picture.
    if (w <= 0 || h <= 0 || w > 1 << 16 || h > 1 << 16) return std::nullopt;
    return std::pair{static_cast<int>(w), static_cast<int>(h)};
  }
  if (b[0] != 0xFF || b[1] != 0xD8) return std::nullopt;
  // JPEG: segments up to the first start of frame (C0 to CF, less the tables C4, C8 and CC).
  for (;;) {
    // The two-byte start marker is already consumed, so each turn reads one segment's head: 0xFF,
    // the marker, then a two-byte length.
    if (!in.read(reinterpret_cast<char*>(b), 4) || b[0] != 0xFF) return std::nullopt;
    const int marker = b[1], length = be16(b + 2);
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
      if (!in.read(reinterpret_cast<char*>(b), 5)) return std::nullopt;
      // The frame header holds one byte of sample precision, then height before width. Height
      // bytes 02 D0 give 2 * 256 + 208 = 720.
      const int h = be16(b + 1), w = be16(b + 3);
      if (w <= 0 || h <= 0) return std::nullopt;
      return std::pair{w, h};
    }
    // The length counts its own two bytes, which are already read: a length of 16 leaves 14 to
    // skip. Anything below 2 is malformed and ends the search.
    if (length < 2 || !in.seekg(length - 2, std::ios::cur)) return std::nullopt;
  }
}

}  // namespace

void SurfaceDeleter::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
void Media::FontDeleter::operator()(TTF_Font* f) const { TTF_CloseFont(f); }

// Treats each newline-separated paragraph on its own and fills lines greedily, word by word. With
// one unit per letter and maxWidth 5, "ab cdefghij" gives "ab", "cdefg", "hij". Runs of spaces
// shrink to one when wrapping. There is at least one line in the result, even for empty text.
std::vector<std::string> wrapText(const std::string& text, double maxWidth,
                                  const std::function<double(const std::string&)>& widthOf) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    size_t nl = text.find('\n', start);
    std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    // Without a width limit only newlines split the text, and its spaces stay as they are.
    if (maxWidth <= 0) {
      lines.push_back(para);
    } else {
      std::string cur;
      size_t i = 0;
      bool any = false;
      while (i <= para.size()) {
        size_t sp = para.find(' ', i);
        std::string word = para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
        // Stepping past the end after the last word ends the loop; an empty paragraph still gets
        // one turn, with an empty word.
        i = sp == std::string::npos ? para.size() + 1 : sp + 1;
        if (word.empty()) continue;
        std::string tryLine = cur.empty() ? word : cur + " " + word;
        if (widthOf(tryLine) <= maxWidth) {
          cur = tryLine;
          continue;
        }
        if (!cur.empty()) {
          lines.push_back(cur);
          any = true;
          cur.clear();
        }
        // A word wider than the line is broken between letters.
        while (widthOf(word) > maxWidth) {
          size_t cut = 0, next = 0;
          while (next < word.size()) {
            size_t len = utf8Length(static_cast<unsigned char>(word[next]));
            // The cut > 0 test lets the first letter through however wide it is, so every piece
            // takes at least one letter and the breaking makes progress.
            if (cut > 0 && widthOf(word.substr(0, next + len)) > maxWidth) break;
            next += len;
            cut = next;
          }
          // Reached when a single letter is wider than the line: it can't be split further and is
          // kept whole, overflowing the limit.
          if (cut >= word.size()) break;
          lines.push_back(word.substr(0, cut));
          any = true;
          word = word.substr(cut);
        }
        // The remainder of a broken word starts the next line, and following words may still join
        // it.
        cur = word;
      }
      // Keeps an empty paragraph as an empty line, so "a\n\nb" yields three lines.
      if (!cur.empty() || !any) lines.push_back(cur);
    }
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return lines;
}

Media::Media(const Resources& resources) : resources_(resources) {
  systemFile_ = findSystemFont(kRegular);
  systemBoldFile_ = findSystemFont(kBold);
  if (systemFile_.empty() || systemBoldFile_.empty()) {
    std::cerr << "zelvora: the system font Roboto was not found (install fonts-roboto-unhinted); using DejaVu Sans\n";
    if (systemFile_.empty()) systemFile_ = findSystemFont(kRegularFallback);
    if (systemBoldFile_.empty()) systemBoldFile_ = findSystemFont(kBoldFallback);
  }
  if (systemFile_.empty()) std::cerr << "zelvora: no system font was found; install fonts-roboto-unhinted\n";
  // Bold text falls back to the regular face. Both names may still be empty here, in which case
  // font() returns null for them and measureText estimates.
  if (systemBoldFile_.empty()) systemBoldFile_ = systemFile_;
}

// Closes the fonts, so it must run before TTF_Quit; Backend::Impl resets its Media first for that
// reason.
Media::~Media() = default;

void Media::warnOnce(const std::string& what, const std::string& name) {
  if (warned_.insert(what + ":" + name).second) std::cerr << "zelvora: " << what << ": " << name << "\n";
}

std::string Media::fontFile(const std::string& name) {
  if (name.empty() || name == kSystemFont) return systemFile_;
  if (name == kSystemFontBold) return systemBoldFile_;
  auto it = fontFiles_.find(name);
  if (it != fontFiles_.end()) return it->second;
  std::string file;
  if (auto p = resources_.find(name)) {
    file = p->string();
  } else {
    warnOnce("font not found, using the system font", name);
    file = systemFile_;
  }
  // A missing font is remembered as the system file, so later requests for the name skip the
  // resource search.
  fontFiles_[name] = file;
  return file;
}

TTF_Font* Media::font(const std::string& name, int pixels) {
  std::string file = fontFile(name);
  if (file.empty()) return nullptr;
  // Keyed by file rather than name, so names that resolve to the same file share one open font per
  // size.
  auto key = std::make_pair(file, pixels);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second.get();
  TTF_Font* f = openFont(file, pixels);
  if (!f) {
    warnOnce(std::string("font unreadable (") + TTF_GetError() + "), using the system font", file);
    if (file != systemFile_ && !systemFile_.empty()) {
      // Sends later requests for this name, at other sizes too, straight to the system font. The
      // replacement opened here is also stored under the unreadable file's key.
      fontFiles_[name] = systemFile_;
      f = openFont(systemFile_, pixels);
    }
  }
  if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  // A null result is stored as well, so a font that failed at this size is not tried again.
  fonts_[key].reset(f);
  return f;
}

TTF_Font* Media::openFont(const std::string& file, int pixels) {
  // Every size of a font reads the same bytes: read once and kept, not read anew through the file.
  auto bytes = fontBytes_.find(file);
  // A failed read is kept as empty bytes, so the file is not read again.
  if (bytes == fontBytes_.end()) bytes = fontBytes_.emplace(file, readWholeFile(file).value_or("")).first;
  if (bytes->second.empty()) {
    // Sets the error text that font() prints through TTF_GetError when it gets null back.
    TTF_SetError("cannot read %s", file.c_str());
    return nullptr;
  }
  // The stream reads the map's string in place without copying it, so those bytes must stay
  // unchanged while a font opened from them lives. The 1 passed on the next line hands the stream
  // to SDL_ttf to close.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes->second.data(), static_cast<int>(bytes->second.size()));
  return rw ? TTF_OpenFontRW(rw, 1, pixels) : nullptr;
}

TextMetrics Media::measureText(const std::string& fontName, double size, const std::string& text,
                               double wrapWidth) {
  TextMetrics m;
  TTF_Font* f = font(fontName, pixelsFor(size));
  std::function<double(const std::string&)> widthOf;
  double lineHeight, lineSkip;
  if (f) {
    widthOf = [f](const std::string& s) {
      int w = 0, h = 0;
      if (s.empty() || TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0.0;
      return static_cast<double>(w);
    };
    lineHeight = TTF_FontHeight(f);
    lineSkip = TTF_FontLineSkip(f);
  } else {
    // No font at all: an estimate keeps the layout sane.
    widthOf = [size](const std::string& s) { return 0.55 * size * static_cast<double>(codePoints(s)); };
    // At size 20, "abcd" is estimated at 0.55 * 20 * 4 = 44 wide and one line at 24 high.
    lineHeight = lineSkip = 1.2 * size;
  }
  m.lines = wrapText(text, wrapWidth, widthOf);
  if (wrapWidth > 0) {
    // Wrapped text reports the full wrap width, even when its longest line is narrower.
    m.width = wrapWidth;
  } else {
    for (auto& l : m.lines) m.width = std::max(m.width, widthOf(l));
  }
  // A single line takes the font's height; several take the line skip for each, so a gap after the
  // last line is included.
  m.height = m.lines.size() <= 1 ? lineHeight : lineSkip * static_cast<double>(m.lines.size());
  return m;
}

std::string Media::lineKey(const std::string& fontName, int pixels, const std::string& text) {
  // The separators keep the parts apart: size 1 with text "23" can't collide with size 12 and text
  // "3".
  return fontFile(fontName) + '\x1f' + std::to_string(pixels) + '\x1f' + text;
}

bool Media::hasLine(const std::string& fontName, int pixels, const std::string& text) {
  // Empty text counts as present because line() has nothing to render for it. Asking here does not
  // mark a line as used, so it does not protect it from trim().
  return text.empty() || lines_.count(lineKey(fontName, pixels, text)) > 0;
}

CachedSurface Media::line(const std::string& fontName, int pixels, const std::string& text) {
  if (text.empty()) return {};
  std::string key = lineKey(fontName, pixels, text);
  auto it = lines_.find(key);
  if (it == lines_.end()) {
    LineEntry e;
    if (TTF_Font* f = font(fontName, pixels)) {
      SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
      if (!s) warnOnce(std::string("text not drawn (") + TTF_GetError() + ")", text);
      e.surface.reset(s);
    }
    // A failed rendering is stored too, so the same text is not retried on each draw until trim()
    // drops it.
    e.id = nextId_++;
    it = lines_.emplace(key, std::move(e)).first;
  }
  it->second.used = true;
  // The surface stays owned by lines_, so the pointer is good only until trim() drops the entry.
  // Id 0 goes with a null surface; real ids start at 1.
  return {it->second.surface.get(), it->second.surface ? it->second.id : 0, false};
}

namespace {

// Expects 32-bit pixels with alpha in the top byte, which picture() ensures by converting to
// ARGB8888 first.
bool everyPixelOpaque(SDL_Surface* s) {
  SDL_LockSurface(s);
  bool opaque = true;
  for (int y = 0; y < s->h && opaque; ++y) {
    // The pitch is in bytes and may exceed the row's pixels, so the row is found by byte offset
    // before the cast.
    auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] >> 24) != 0xFF) {
        opaque = false;
        break;
      }
  }
  SDL_UnlockSurface(s);
  return opaque;
}

}  // namespace

CachedSurface Media::picture(const std::string& path) {
  auto it = pictures_.find(path);
  if (it == pictures_.end()) {
    CachedSurface entry;
    if (auto file = resources_.find(path)) {
      if (SDL_Surface* raw = IMG_Load(file->string().c_str())) {
        // One pixel format for every picture: drawing stays the same whatever the file held.
        if (SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0)) {
          // This list owns the surface and the map entry only points to it. Neither is trimmed, so
          // picture pointers hold for the life of the Media.
          pictureSurfaces_.emplace_back(s);
          entry = {s, nextId_++, everyPixelOpaque(s)};
        }
        SDL_FreeSurface(raw);
      } else {
        warnOnce(std::string("picture unreadable (") + IMG_GetError() + ")", path);
      }
    } else {
      warnOnce("picture not found", path);
    }
    // Failures are stored as empty entries, so a missing or unreadable picture is looked for only
    // once here.
    it = pictures_.emplace(path, entry).first;
  }
  return it->second;
}

std::optional<std::pair<double, double>> Media::imageSize(const std::string& path) {
  // The header is read only while the picture has not been loaded; afterwards the cached surface
  // answers. A missing file or an unknown header falls through to picture(), which decodes or
  // warns.
  if (auto it = pictures_.find(path); it == pictures_.end())
    if (auto file = resources_.find(path))
      if (auto size = sizeFromHeader(*file)) return std::pair<double, double>(size->first, size->second);
  CachedSurface s = picture(path);
  if (!s.surface) return std::nullopt;
  return std::make_pair(static_cast<double>(s.surface->w), static_cast<double>(s.surface->h));
}

void Media::trim() {
  // Dropping comes before clearing the marks: a line drawn before one call survives it with its
  // mark cleared, and goes at the next call unless line() asked for it in between.
  std::erase_if(lines_, [](auto& kv) { return !kv.second.used; });
  for (auto& [k, e] : lines_) e.used = false;
}

}  // namespace plat::sdl
