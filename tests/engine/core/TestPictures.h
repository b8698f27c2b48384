#pragma once

// Pictures made by the tests themselves: PNG bytes of any size and colour.

#include <stb_image_write.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace coretest {

using Rgba = std::array<std::uint8_t, 4>;

// RGBA rows top to bottom, each pixel `colour(x, y)` with y from the top.
inline std::vector<unsigned char> Pixels(int width, int height, const std::function<Rgba(int x, int y)>& colour) {
  std::vector<unsigned char> rgba;
  rgba.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Rgba c = colour(x, y);
      rgba.insert(rgba.end(), c.begin(), c.end());
    }
  }
  return rgba;
}

// The same pixels as a PNG file's bytes.
inline std::string PngBytes(int width, int height, const std::function<Rgba(int x, int y)>& colour) {
  const std::vector<unsigned char> rgba = Pixels(width, height, colour);
  std::string png;
  stbi_write_png_to_func([](void* target, void* data,
                            int size) { static_cast<std::string*>(target)->append(static_cast<char*>(data), size); },
                         &png, width, height, 4, rgba.data(), width * 4);
  return png;
}

inline std::string PngBytes(int width, int height, const Rgba& colour) {
  return PngBytes(width, height, [&colour](int, int) { return colour; });
}

// The same pixels as a JPEG file's bytes (alpha dropped, colours lossy).
inline std::string JpegBytes(int width, int height, const std::function<Rgba(int x, int y)>& colour) {
  const std::vector<unsigned char> rgba = Pixels(width, height, colour);
  std::string jpeg;
  stbi_write_jpg_to_func([](void* target, void* data,
                            int size) { static_cast<std::string*>(target)->append(static_cast<char*>(data), size); },
                         &jpeg, width, height, 4, rgba.data(), 95);
  return jpeg;
}

}  // namespace coretest
