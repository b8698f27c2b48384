#include "game/menus/CutSceneCameraObject.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace game {

// After every Update, so that the follow cameras' own moves in this frame
// do not pull the view off the anchor.
void CutSceneCameraObject::LateUpdate() {
  engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return;
  camera->transform().SetPositionAndRotation(transform().position(), transform().rotation());
}

}  // namespace game
