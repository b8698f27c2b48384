/*
 * Scrolls a list by an endless tween that runs the normalized position from 1 to 0 and restarts.
 * Start measures the content and the view once to work out the length of a lap, then each tween
 * step passes through UpdateScrollRect.
 */
#include "game/menus/AutoScrollRect.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Tween.h"

namespace game {
namespace {

constexpr float kStartDelay = 0.5f;

}  // namespace

void AutoScrollRect::Fields(engine::FieldVisitor& v) {
  v("rect", rect);
  v("scrollSpeed", scrollSpeed);
  v("childSize", childSize);
  v("selfSize", selfSize);
}

void AutoScrollRect::Start() {
  engine::ScrollRect* scroll = rect.Get();
  if (scroll == nullptr) return;
  // Both sizes are measured here, replacing values that came in through the fields.
  childSize = scroll->contentPreferredHeight();
  const auto* own = GetComponent<engine::RectTransform>();
  selfSize = own != nullptr ? own->size().y : 0.0f;
  // A list with no height or no speed would divide by zero and never end a
  // lap: it stays where it is.
  if (selfSize <= 0.0f || scrollSpeed <= 0.0f) {
    engine::Log::Warning("AutoScrollRect on '" + gameObject().Path() +
                         "' has no height or no speed: it does not scroll");
    return;
  }
  // Seconds a lap: content 1500 high in a view of 500 at speed 0.1 gives 1500 / 500 / 0.1 = 30.
  engine::TweenValue(gameObject(), 1.0f, 0.0f, childSize / selfSize / scrollSpeed,
                     [this](float value) { UpdateScrollRect(value); })
      .SetDelay(kStartDelay)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Restart)
      .SetUnscaledTime(true);
}

void AutoScrollRect::UpdateScrollRect(float value) {
  if (engine::ScrollRect* scroll = rect.Get()) scroll->SetVerticalNormalizedPosition(value);
}

}  // namespace game
