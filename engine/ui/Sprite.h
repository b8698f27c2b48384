#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {

// A field naming a picture by resource path ("ui/Button"), a PNG under
// content/. Headless code needs only its pixel size and border; the
// renderer loads the pixels from the same path.
struct Sprite {
  static constexpr bool kIsAssetPath = true;
  std::string path;

  explicit operator bool() const { return !path.empty(); }
  // Width and height in pixels; zero when the path is empty or the file is
  // missing or not a picture (logged once per path).
  Vector2 Size() const;
  // The insets (left, bottom, right, top, in pixels) that a sliced image
  // keeps at their size: the record "<path>.meta" beside the picture
  // ({ "border": [12, 12, 12, 12] }). Zero without a record; a record that
  // is broken or whose insets do not fit the picture is logged and reads
  // zero, so the picture still shows, only stretched.
  Vector4 Border() const;
};

}  // namespace engine
