#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// A viewport over a taller content rectangle, scrolled by dragging or by
// setting the normalized position (1 shows the top, 0 the bottom). The
// content hangs from the viewport's top edge; its anchored y is how far
// it is scrolled up.
class ScrollRect final : public Component, public PointerTarget {
public:
  void Fields(FieldVisitor& v) override;

  Ref<RectTransform> content;
  // The visible area; this object's rectangle when unset.
  Ref<RectTransform> viewport;
  bool vertical = true;
  Event<float> onValueChanged;

  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float position);
  // The height the content's children need (its layout group's preferred
  // height, else its own height), in canvas units.
  float contentPreferredHeight() const;
  // How far the content can move: its height above the viewport's.
  float scrollableHeight() const;

  bool AcceptsPointer() const override { return vertical && isActiveAndEnabled(); }
  void OnDrag(const PointerEventData& event) override;

private:
  float viewportHeight() const;
  void SetScrolled(float scrolled);
};

}  // namespace engine
