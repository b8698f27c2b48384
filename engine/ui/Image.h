#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A picture stretched over its rectangle, or a filled picture that shows
// only a part of itself (health bars, cooldowns, progress).
class Image final : public Graphic {
public:
  enum class Type { Simple, Filled };
  // Horizontal fills from the left (origin 0) or right (origin 1);
  // vertical from the bottom (0) or top (1); radial sweeps a full turn
  // starting at the bottom (0), left (1), top (2) or right (3).
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  void Fields(FieldVisitor& v) override;

  Sprite sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;

  float fillAmount() const { return fillAmount_; }
  // Clamped to [0, 1]; a NaN reads as 0.
  void SetFillAmount(float amount);
  // The shown fraction: the fill amount when filled, else all of it.
  float shownFraction() const { return type == Type::Filled ? fillAmount_ : 1.0f; }

  // Sizes the rectangle to the sprite's pixels.
  void SetNativeSize();

private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine
