#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Picture.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

// A field naming a picture by resource path ("ui/Button"), a PNG under
// content/. Headless code needs only its pixel size and border; the
// renderer loads the pixels from the same path.
//
// A sprite can instead show a part of a picture made at run time
// (`Create`): it shares the picture, so the picture lives as long as some
// sprite shows it. Content files name paths only, so such a sprite is not
// saved or cloned with its object.
struct Sprite {
  static constexpr bool kIsAssetPath = true;
  std::string path;
  PicturePtr picture;
  // The part of `picture` shown, in its pixels from the bottom-left corner.
  Rect rect;
  // The sprite's own origin as fractions of `rect`; a UI image fills its
  // rectangle whatever the pivot.
  Vector2 pivot{0.5f};

  // `rect` is cut to the picture (a smaller picture than asked for shows
  // whole); a rectangle outside it shows the whole picture, with an error.
  // An empty sprite without a picture.
  static Sprite Create(PicturePtr picture, const Rect& rect, const Vector2& pivot);

  explicit operator bool() const { return !path.empty() || picture != nullptr; }
  // Width and height in pixels; zero when the path is empty or the file is
  // missing or not a picture (logged once per path).
  Vector2 Size() const;
  // The insets (left, bottom, right, top, in pixels) that a sliced image
  // keeps at their size: the record "<path>.meta" beside the picture
  // ({ "border": [12, 12, 12, 12] }). Zero without a record; a record that
  // is broken or whose insets do not fit the picture is logged and reads
  // zero, so the picture still shows, only stretched. Run-time pictures
  // have none.
  Vector4 Border() const;
  // Where the shown part lies in the texture, in texture coordinates with
  // v = 0 at the top row: the whole texture (0, 0, 1, 1) for a content
  // sprite.
  Rect TextureWindow() const;
};

}  // namespace engine
