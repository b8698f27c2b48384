#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

// Places the active children of its object (those with a RectTransform)
// inside its rectangle, in sibling order. The UI system arranges groups
// from the canvas down before each draw, so a group sees its own final
// size. With fitWidth / fitHeight the group also sizes its own rectangle
// to what its children need (scroll view contents).
class LayoutGroup : public Component {
public:
  void Fields(FieldVisitor& v) override;

  Vector4 padding{0.0f};  // left, right, top, bottom
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool fitWidth = false;
  bool fitHeight = false;

  // The size the children need, padding included, in this object's units.
  virtual Vector2 PreferredSize() const = 0;
  // Lays the children out in a rectangle of `size` units.
  virtual void Arrange(const Vector2& size) = 0;
  // Applies fitWidth / fitHeight against a parent of `parentSize` units.
  void FitToContent(const Vector2& parentSize);

protected:
  // What a child asks for: its own group's preferred size, else its size.
  static Vector2 PreferredSizeOf(const RectTransform& child);
  // Where a block of `used` units sits in `available` ones (0 start, 0.5
  // middle, 1 end) along each axis, x to the right and y downwards.
  Vector2 AlignmentFraction() const;
  Vector2 PaddingStart() const { return {padding.x, padding.z}; }
  Vector2 PaddingTotal() const { return {padding.x + padding.y, padding.z + padding.w}; }

  template <class F>
  void ForEachLayoutChild(F&& visit) const {
    for (Transform* child : transform().children()) {
      GameObject& object = child->gameObject();
      if (!object.activeInHierarchy()) continue;
      if (RectTransform* rect = object.GetComponent<RectTransform>()) visit(*rect);
    }
  }
};

}  // namespace engine
