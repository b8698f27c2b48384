#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A value between a minimum and a maximum, set by pressing or dragging
// along the slider. The fill rectangle grows from the start to the value;
// the handle sits at the value.
class Slider final : public Selectable {
public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
  friend constexpr int EnumCount(Direction) { return 4; }

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  // Parts assigned in code after AddComponent show right from the first frame.
  void Start() override { RefreshVisuals(); }

  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  Event<float> onValueChanged;

  float value() const { return value_; }
  // Clamped to the range (and rounded with whole numbers); raises
  // onValueChanged when the value changes.
  void SetValue(float value);
  // Sets the value without raising the event (loading a setting).
  void SetValueWithoutNotify(float value);
  float normalizedValue() const;
  void SetNormalizedValue(float normalized);

  void OnPointerDown(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;

private:
  float Constrain(float value) const;
  void SetFromPointer(const Vector2& position);
  void RefreshVisuals();

  float value_ = 0.0f;
};

}  // namespace engine
