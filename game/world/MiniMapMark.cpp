#include "game/world/MiniMapMark.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void MiniMapMark::Fields(engine::FieldVisitor& v) {
  v("target", target);
  v("migaet", migaet);
  v("radius", radius);
  v("mig_interval", mig_interval);
}

void MiniMapMark::Start() {
  renderer_ = GetComponent<engine::MeshRenderer>();
  if (renderer_) {
    const engine::Color c = renderer_->material.color;
    def_color = engine::Color(c.x, c.y, c.z, 1.0f);
    new_color = engine::Color(c.x, c.y, c.z, 0.5f);
  }
  time_mig = engine::Time::time();
}

MiniMapMark* MiniMapMark::Claim(engine::GameObject& object) {
  for (MiniMapMark* mark : engine::FindObjectsOfType<MiniMapMark>()) {
    if (!mark->free()) continue;
    mark->target = &object;
    return mark;
  }
  return nullptr;
}

// Late, after whatever it marks has moved this frame; the map camera
// itself follows in its own late update, so the marker's place on the
// map is read in the frame the picture is drawn.
void MiniMapMark::LateUpdate() {
  engine::MeshRenderer* renderer = renderer_.Get();
  if (!target) {
    if (renderer != nullptr) renderer->SetEnabled(false);
    return;
  }
  if (renderer != nullptr) {
    renderer->SetEnabled(true);
    const float now = engine::Time::time();
    if (migaet && now - time_mig > mig_interval) {
      time_mig = now;
      renderer->material.color = faza == 1 ? new_color : def_color;
      faza = faza == 1 ? 0 : 1;
    }
  }
  engine::Transform& t = transform();
  const engine::Vector3 at = target->transform().position();
  t.SetPosition({at.x, t.position().y, at.z});
  engine::Transform* map = t.parent();
  if (map == nullptr) return;
  engine::Vector3 local = map->InverseTransformPoint(t.position());
  const float planar = glm::length(engine::Vector2(local.x, local.y));
  if (planar > radius) {
    const float scale = radius / planar;
    local.x *= scale;
    local.y *= scale;
    t.SetPosition(map->TransformPoint(local));
  }
}

}  // namespace game
