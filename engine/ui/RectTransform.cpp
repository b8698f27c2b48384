/*
 * Turns anchors, offsets and pivot into rectangles. Only anchoredPosition and sizeDelta are
 * stored; the corner offsets derive from them, so the setters solve back for both. FrameOf climbs
 * to the root canvas or the top of the hierarchy, then ComputeFrame applies one level at a time on
 * the way down. Nothing is cached, so each query costs a walk up the parents and sees the current
 * values.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void RectTransform::Fields(FieldVisitor& v) {
  v("anchorMin", anchorMin);
  v("anchorMax", anchorMax);
  v("pivot", pivot);
  v("anchoredPosition", anchoredPosition);
  v("sizeDelta", sizeDelta);
  // Designers often think in corner offsets: a template may give them
  // instead of (or after) position and size. They derive from the two
  // above, so writing them back changes nothing.
  Vector2 min = offsetMin();
  Vector2 max = offsetMax();
  v("offsetMin", min);
  v("offsetMax", max);
  if (min != offsetMin()) SetOffsetMin(min);
  if (max != offsetMax()) SetOffsetMax(max);
}

void RectTransform::SetOffsetMin(const Vector2& offset) {
  // Read before sizeDelta changes, since it derives from it. With pivot 0.5 and corners -50 and
  // 50, moving the lower one to -30 gives size 80 and position 10, and the upper corner stays at
  // 50.
  const Vector2 max = offsetMax();
  sizeDelta = max - offset;
  anchoredPosition = offset + sizeDelta * pivot;
}

void RectTransform::SetOffsetMax(const Vector2& offset) {
  const Vector2 min = offsetMin();
  sizeDelta = offset - min;
  anchoredPosition = min + sizeDelta * pivot;
}

void RectTransform::SetInsetAndSize(const Vector2& inset, const Vector2& size) {
  anchorMin = anchorMax = Vector2(0.0f, 1.0f);
  sizeDelta = size;
  // The inset counts downwards but anchored positions go up, hence the minus. Inset 10, height 40
  // and pivot 0.5 give y = -30, which puts the top edge at -10.
  anchoredPosition = Vector2(inset.x + size.x * pivot.x, -(inset.y + size.y * (1.0f - pivot.y)));
}

RectFrame RectTransform::ComputeFrame(const RectFrame& parent) const {
  const Vector2 origin = parent.rect.position();
  const Vector2 extent = parent.rect.size();
  // The parent's extent already includes its scale, while offsets are in unscaled units and need
  // multiplying.
  Vector2 lo = origin + extent * anchorMin + offsetMin() * parent.scale;
  Vector2 hi = origin + extent * anchorMax + offsetMax() * parent.scale;
  const Vector3& s = transform().localScale();
  const Vector2 own(s.x, s.y);
  const Vector2 p = lo + (hi - lo) * pivot;
  // Scales both corners about the pivot point, which therefore stays put. A negative scale swaps
  // the corners and makes the resulting size negative.
  lo = p + (lo - p) * own;
  hi = p + (hi - p) * own;
  return {{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, parent.scale * own};
}

Rect RectTransform::screenRect() const { return FrameOf(gameObject()).rect; }

Vector2 RectTransform::size() const { return FrameOf(gameObject()).localSize(); }

int RectTransform::siblingIndex() const { return transform().GetSiblingIndex(); }

RectFrame FrameOf(const GameObject& object) {
  // A root canvas ends the climb with its own frame; a nested canvas is treated like any other
  // object.
  if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
    return canvas->RootFrame();
  }
  const Transform* parent = object.transform().parent();
  RectFrame parentFrame = parent ? FrameOf(parent->gameObject()) : Canvas::ScreenFrame();
  const RectTransform* rect = object.GetComponent<RectTransform>();
  return rect ? rect->ComputeFrame(parentFrame) : parentFrame;
}

}  // namespace engine
