/*
 * Settles which life to show on waking and turns an in-world bar to the camera each physics step.
 */
#include "game/ai/Healthbar.h"

#include "engine/core/GameObject.h"
#include "game/character/CharLife.h"

namespace game {

void Healthbar::Awake() {
  CollectImages();
  if (!dObj) dObj = transform().root().gameObject().GetComponentInChildren<CharLife>(true);
}

void Healthbar::FixedUpdate() {
  if (inWorld) FaceCamera();
}

}  // namespace game
