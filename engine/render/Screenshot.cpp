/*
 * Copies the back buffer into memory, flips it to top row first and writes it as a PNG. The GL
 * context must be current, and the read has to come before the buffers are swapped.
 */
#include "engine/render/Screenshot.h"

#include <stb_image_write.h>

#include <cstring>

#include "engine/render/Gl.h"

namespace engine {

std::vector<std::uint8_t> ReadFramebuffer(int width, int height) {
  const std::size_t row = static_cast<std::size_t>(width) * 3;
  std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  // Packs rows tightly; the default alignment of 4 would pad a row of 3-byte pixels and overrun
  // the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
  // GL rows start at the bottom; images start at the top.
  std::vector<std::uint8_t> topDown(bottomUp.size());
  for (int y = 0; y < height; ++y) {
    std::memcpy(&topDown[static_cast<std::size_t>(y) * row], &bottomUp[static_cast<std::size_t>(height - 1 - y) * row],
                row);
  }
  return topDown;
}

bool WriteScreenshot(const std::string& file, int width, int height, std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "nothing drawn yet";
    return false;
  }
  const std::vector<std::uint8_t> pixels = ReadFramebuffer(width, height);
  // The last argument is the row stride in bytes, three per pixel.
  if (!stbi_write_png(file.c_str(), width, height, 3, pixels.data(), width * 3)) {
    error = "cannot write " + file;
    return false;
  }
  return true;
}

}  // namespace engine
