/*
 * Makes pictures from encoded bytes or raw RGBA pixels. Both ways check the input first, report a
 * failure as null plus a text in error, and end in the private constructor, which gives the
 * picture its id.
 */
#include "engine/core/Picture.h"

#include <stb_image.h>

#include <atomic>
#include <climits>

namespace engine {
namespace {

// Atomic because pictures may be made on several threads; relaxed order is enough, as only
// uniqueness matters.
std::uint64_t NextId() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

bool SideFits(int side) { return side > 0 && side <= Picture::kMaxSide; }

}  // namespace

Picture::Picture(int width, int height, std::vector<unsigned char> rgba)
    : width_(width), height_(height), pixels_(std::move(rgba)), id_(NextId()) {}

PicturePtr Picture::Decode(std::span<const unsigned char> bytes, std::string& error) {
  // The stb functions take the length as an int, so larger buffers are refused before the cast.
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    error = bytes.empty() ? "no picture: no bytes" : "no picture: too many bytes";
    return nullptr;
  }
  const int length = static_cast<int>(bytes.size());
  int width = 0, height = 0, channels = 0;
  // Reads only the header, so that the size can be checked before memory for the pixels is
  // allocated.
  if (stbi_info_from_memory(bytes.data(), length, &width, &height, &channels) != 1) {
    error = std::string("no picture: ") + stbi_failure_reason();
    return nullptr;
  }
  if (!SideFits(width) || !SideFits(height)) {
    error = "no picture: " + std::to_string(width) + " x " + std::to_string(height) + " pixels is too large";
    return nullptr;
  }
  // The final 4 asks for RGBA whatever the file holds, which is why the count below uses 4 and not
  // channels.
  stbi_uc* decoded = stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4);
  if (decoded == nullptr) {
    error = std::string("no picture: ") + stbi_failure_reason();
    return nullptr;
  }
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  std::vector<unsigned char> rgba(decoded, decoded + count);
  stbi_image_free(decoded);
  // The constructor is private, so std::make_shared cannot call it.
  return PicturePtr(new Picture(width, height, std::move(rgba)));
}

PicturePtr Picture::FromPixels(int width, int height, std::vector<unsigned char> rgba, std::string& error) {
  if (!SideFits(width) || !SideFits(height)) {
    error = "no picture: " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
    return nullptr;
  }
  const std::size_t expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  // A 2 x 2 picture needs exactly 16 bytes.
  if (rgba.size() != expected) {
    error = "no picture: " + std::to_string(rgba.size()) + " bytes for " + std::to_string(width) + " x " +
            std::to_string(height) + " RGBA pixels";
    return nullptr;
  }
  return PicturePtr(new Picture(width, height, std::move(rgba)));
}

}  // namespace engine
