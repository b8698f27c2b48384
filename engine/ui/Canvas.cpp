/*
 * Registers enabled canvases with the UI system and works out the frame their widgets are laid out
 * in. A screen canvas takes the whole screen, with a scale derived from its reference resolution;
 * a world canvas takes a rectangle placed around its pivot, at scale one.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Device.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Canvas::Fields(FieldVisitor& v) {
  v("sortingOrder", sortingOrder);
  v("renderMode", renderMode);
  v("referenceResolution", referenceResolution);
  v("matchWidthOrHeight", matchWidthOrHeight);
  v("faceCamera", faceCamera);
}

void Canvas::OnEnable() { Runtime::Current().System<UiSystem>().AddCanvas(*this); }

void Canvas::OnDisable() {
  // Unlike OnEnable, this copes with a UI system that does not exist.
  if (UiSystem* ui = Runtime::Current().FindSystem<UiSystem>()) ui->RemoveCanvas(*this);
}

bool Canvas::isRootCanvas() const {
  const Transform* parent = transform().parent();
  // The search starts at the parent, so the canvas does not find itself.
  return parent == nullptr || parent->gameObject().GetComponentInParent<Canvas>() == nullptr;
}

float Canvas::scaleFactor() const {
  if (isWorldSpace()) return 1.0f;
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
  const float byWidth = std::log2(static_cast<float>(Device::screenWidth()) / referenceResolution.x);
  const float byHeight = std::log2(static_cast<float>(Device::screenHeight()) / referenceResolution.y);
  const float match = Clamp01(matchWidthOrHeight);
  // Blends the log2 ratios: a 3840x1080 screen against 1920x1080 gives 1 and 0, so a match of 0.5
  // yields 2^0.5, about 1.41.
  return std::exp2(byWidth + (byHeight - byWidth) * match);
}

RectFrame Canvas::RootFrame() const {
  if (!isWorldSpace()) {
    RectFrame frame = ScreenFrame();
    frame.scale = Vector2(scaleFactor());
    return frame;
  }
  const RectTransform* rect = GetComponent<RectTransform>();
  const Vector2 size = rect ? rect->sizeDelta : Vector2(1.0f);
  const Vector2 pivot = rect ? rect->pivot : Vector2(0.5f);
  // The origin lies at the pivot: a size of 2 by 1 with pivot 0.5 starts at (-1, -0.5).
  return {{-size.x * pivot.x, -size.y * pivot.y, size.x, size.y}, Vector2(1.0f)};
}

RectFrame Canvas::ScreenFrame() {
  return {{0.0f, 0.0f, static_cast<float>(Device::screenWidth()), static_cast<float>(Device::screenHeight())},
          Vector2(1.0f)};
}

void Canvas::FaceTowards(const Vector3& viewPoint) {
  const Vector3 away = transform().position() - viewPoint;
  transform().SetRotation(LookRotation(away, Vector3(0.0f, 1.0f, 0.0f), transform().rotation()));
}

}  // namespace engine
