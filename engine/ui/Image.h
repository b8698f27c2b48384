#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/SlicedQuads.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A picture stretched over its rectangle, a filled picture that shows
// only a part of itself (health bars, cooldowns, progress), or a sliced
// picture whose corners keep their size while the edges and the centre
// stretch (rounded panels and buttons of any width).
class Image final : public Graphic {
public:
  enum class Type { Simple, Filled, Sliced };
  friend constexpr int EnumCount(Type) { return 3; }
  // Horizontal fills from the left (origin 0) or right (origin 1);
  // vertical from the bottom (0) or top (1); radial sweeps a full turn
  // starting at the bottom (0), left (1), top (2) or right (3).
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  friend constexpr int EnumCount(FillMethod) { return 3; }

  void Fields(FieldVisitor& v) override;

  Sprite sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  // Sliced only: off leaves the middle empty, for frames around content.
  bool fillCenter = true;

  float fillAmount() const { return fillAmount_; }
  // Clamped to [0, 1]; a NaN reads as 0.
  void SetFillAmount(float amount);
  // The shown fraction: the fill amount when filled, else all of it.
  float shownFraction() const { return type == Type::Filled ? fillAmount_ : 1.0f; }

  // The quads of the sliced picture over `rect` (drawing space), where one
  // sprite pixel covers `scale` drawing units (the widget's frame scale:
  // the canvas scaler times every ancestor's scale).
  SlicedQuads Slices(const Rect& rect, const Vector2& scale) const;

  // Sizes the rectangle to the sprite's pixels.
  void SetNativeSize();

private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine
