#pragma once

#include <cstddef>

#include "engine/core/Math.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

class Canvas;
class Graphic;
class Image;
class Text;

// One graphic to draw: an image (sprite, fill) or a text (runs), at a
// rectangle in its canvas's drawing space, in its final colour (colour
// times the tint of a selectable that targets it).
struct UiDrawItem {
  const Graphic* graphic = nullptr;
  const Image* image = nullptr;  // set for images
  const Text* text = nullptr;    // set for texts
  Rect rect;
  // Drawing units per unit of the widget's own (a sliced image's corners
  // are sprite pixels in those units).
  Vector2 scale{1.0f};
  Color color{1.0f};
  // Inside a scroll view only the part within `clip` (its viewport, same
  // space as `rect`) shows and takes the pointer.
  bool clipped = false;
  Rect clip;
};

// The widgets of one canvas, in hierarchy order (later ones over earlier
// ones). Overlay rectangles are screen pixels (origin lower-left); world
// rectangles are in the canvas's local units, placed by localToWorld.
struct UiCanvasBatch {
  const Canvas* canvas = nullptr;
  int sortingOrder = 0;
  bool worldSpace = false;
  glm::mat4 localToWorld{1.0f};
  std::size_t firstItem = 0;
  std::size_t itemCount = 0;
};

}  // namespace engine
