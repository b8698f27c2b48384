#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// What images and texts share: a colour with alpha and whether the
// pointer can hit them. A selectable that uses this graphic as its target
// tints it to show its state; the drawn colour is colour times tint.
class Graphic : public Component {
public:
  void Fields(FieldVisitor& v) override;

  Color color{1.0f};
  // Off for decorations that must let the pointer through to what is below.
  bool raycastTarget = true;

  void SetAlpha(float alpha) { color.w = alpha; }
  const Color& tint() const { return tint_; }
  void SetTint(const Color& tint) { tint_ = tint; }
  Color drawColor() const { return color * tint_; }

private:
  Color tint_{1.0f};
};

}  // namespace engine
