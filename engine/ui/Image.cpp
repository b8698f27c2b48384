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
  float amount = fillAmount_;
  v("fillAmount", amount);
  SetFillAmount(amount);
}

void Image::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : Clamp01(amount); }

void Image::SetNativeSize() {
  if (RectTransform* rect = GetComponent<RectTransform>(); rect && sprite) rect->sizeDelta = sprite.Size();
}

}  // namespace engine
