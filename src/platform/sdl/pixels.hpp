// Reads a picture file into plain RGBA bytes, so that tests and tools can compare screenshots.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace plat::sdl {

struct Pixels {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // row after row, 4 bytes a pixel
  const std::uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

std::optional<Pixels> readPicture(const std::filesystem::path& file);
// Writes RGBA bytes as a PNG; false when it could not be written.
bool writePng(const Pixels& pixels, const std::filesystem::path& file);

}  // namespace plat::sdl
