#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Picture;
using PicturePtr = std::shared_ptr<const Picture>;

// A picture made while the game runs (a downloaded photo, a generated
// image) rather than loaded from content: RGBA pixels, rows top to bottom.
// It is shared: whoever shows it keeps it alive, and the renderer's texture
// for it goes when the last holder lets go. Plain memory, so it can be made
// on any thread and in headless runs.
class Picture {
public:
  // Larger sides are refused before decoding: a few header bytes could
  // otherwise ask for gigabytes.
  static constexpr int kMaxSide = 4096;

  // Decodes PNG or JPEG bytes; none, with the reason in `error`, when the
  // bytes are no picture or one too large.
  static PicturePtr Decode(std::span<const unsigned char> bytes, std::string& error);
  // From `rgba` (width × height × 4 bytes); none, with the reason in
  // `error`, when the sizes do not match.
  static PicturePtr FromPixels(int width, int height, std::vector<unsigned char> rgba, std::string& error);

  int width() const { return width_; }
  int height() const { return height_; }
  Vector2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  const std::vector<unsigned char>& pixels() const { return pixels_; }
  // Distinct for every picture of the run, never reused: the renderer
  // keys its textures by it.
  std::uint64_t id() const { return id_; }

private:
  Picture(int width, int height, std::vector<unsigned char> rgba);

  int width_ = 0;
  int height_ = 0;
  std::vector<unsigned char> pixels_;
  std::uint64_t id_ = 0;
};

}  // namespace engine
