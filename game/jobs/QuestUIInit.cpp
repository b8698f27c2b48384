/*
 * On start, sets the scale to 1 and zeroes both offsets, which puts the rectangle's edges on its
 * anchors.
 */
#include "game/jobs/QuestUIInit.h"

#include "engine/ui/RectTransform.h"

namespace game {

void QuestUIInit::Start() {
  transform().SetLocalScale(engine::Vector3(1.0f));
  if (auto* rect = GetComponent<engine::RectTransform>()) {
    rect->SetOffsetMin(engine::Vector2(0.0f));
    rect->SetOffsetMax(engine::Vector2(0.0f));
  }
}

}  // namespace game
