#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {

// A field naming a picture by resource path ("ui/Button"), a PNG under
// content/. Headless code needs only its pixel size; the renderer loads
// the pixels from the same path.
struct Sprite {
  static constexpr bool kIsAssetPath = true;
  std::string path;

  explicit operator bool() const { return !path.empty(); }
  // Width and height in pixels; zero when the path is empty or the file is
  // missing or not a picture (logged once per path).
  Vector2 Size() const;
};

}  // namespace engine
