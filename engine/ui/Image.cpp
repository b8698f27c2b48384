#include "engine/ui/Image.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::Fields(FieldVisitor& v) {
  Graphic::Fields(v);
  v("sprite", sprite);
  v("type", type);
  v("fillMethod", fillMethod);
  v("fillOrigin", fillOrigin);
  v("fillClockwise", fillClockwise);
  v("fillCenter", fillCenter);
  float amount = fillAmount_;
  v("fillAmount", amount);
  SetFillAmount(amount);
}

void Image::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : Clamp01(amount); }

SlicedQuads Image::Slices(const Rect& rect, const Vector2& scale) const {
  const Vector4 border = sprite.Border();
  const Vector2 size = sprite.Size();
  // A mirrored widget has a negative scale; its corners are as large.
  const Vector2 units = glm::abs(scale);
  const Vector4 drawn(border.x * units.x, border.y * units.y, border.z * units.x, border.w * units.y);
  // Sprite::Border is zero unless it fits inside a picture of non-zero size.
  const Vector4 uv = border == Vector4(0.0f) ? border : border / Vector4(size, size);
  return SliceRect(rect, drawn, uv, fillCenter);
}

void Image::SetNativeSize() {
  if (RectTransform* rect = GetComponent<RectTransform>(); rect && sprite) rect->sizeDelta = sprite.Size();
}

}  // namespace engine
