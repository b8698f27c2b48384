#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/FingerTracker.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

// An on-screen movement stick: while the pointer drags it, the two input
// axes read the offset from its centre (a full deflection at the rim of
// its rectangle), overriding the keys bound to them; letting go clears
// them, so the keys count again. The knob follows the finger. A second
// finger works it as well as the pointer does.
class VirtualStick final : public Selectable {
public:
  void Fields(FieldVisitor& v) override;
  void OnDisable() override;
  void Update() override;

  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  Ref<RectTransform> knob;

  bool isDragged() const { return dragged_; }
  // The deflection last set, each axis in -1..1 and its length at most 1.
  const Vector2& value() const { return value_; }

  void OnPointerDown(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;

private:
  void Deflect(const Vector2& screenPosition);
  void Release();

  Vector2 value_{0.0f};
  bool dragged_ = false;
  FingerTracker finger_;
};

}  // namespace engine
