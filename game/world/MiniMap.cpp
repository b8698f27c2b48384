#include "game/world/MiniMap.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/world/PlayerPosMarker.h"

namespace game {

void MiniMap::Fields(engine::FieldVisitor& v) { v("headingUp", headingUp); }

void MiniMap::Start() {
  if (auto* arrow = GetComponentInChildren<PlayerPosMarker>()) playerArrow = &arrow->gameObject();
}

// After the follow cameras moved in their own late update; a frame behind
// at worst, which a map does not show.
void MiniMap::LateUpdate() { Follow(); }

void MiniMap::Follow() {
  if (!mainCamera) {
    engine::Camera* main = engine::Camera::main();
    if (main == nullptr) return;
    mainCamera = &main->gameObject();
  }
  const engine::Transform& eye = mainCamera->transform();
  engine::Transform& t = transform();
  const engine::Vector3 above = eye.position() + engine::Vector3(0.0f, kHeight, 0.0f);
  engine::Vector3 up(0.0f, 0.0f, 1.0f);
  if (headingUp) {
    const engine::Vector3 forward = eye.forward();
    const engine::Vector3 flat(forward.x, 0.0f, forward.z);
    // Looking straight down or up leaves no heading; keep the last one.
    if (glm::length(flat) < 1e-4f) {
      t.SetPosition(above);
      return;
    }
    up = glm::normalize(flat);
  }
  t.SetPosition(above);
  t.LookAt(above - engine::Vector3(0.0f, 1.0f, 0.0f), up);
  // The arrow points where the view looks: straight up the picture when
  // the map turns with the view, at the heading on a north-up map.
  if (playerArrow) {
    const engine::Vector3 forward = eye.forward();
    const engine::Vector3 local = glm::inverse(t.rotation()) * engine::Vector3(forward.x, 0.0f, forward.z);
    if (glm::length(engine::Vector2(local.x, local.y)) < 1e-4f) return;
    const float angle = std::atan2(-local.x, local.y);
    playerArrow->transform().SetLocalRotation(glm::angleAxis(angle, engine::Vector3(0.0f, 0.0f, 1.0f)));
  }
}

}  // namespace game
