/*
 * Keeps a small crowd around the main camera, using its child objects as spawn points. Start turns
 * the children into invisible markers; Update then acts once per interval, trying one spawn and
 * cleaning up only when none was made. People who are gone therefore still count towards the limit
 * until a tick without a spawn.
 */
#include "game/world/Peshehodes.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/Peshehod_mark.h"
#include "game/world/SpawnRules.h"

namespace game {

void Peshehodes::Fields(engine::FieldVisitor& v) {
  v("chars_prefs", chars_prefs);
  v("limit", limit);
  v("dist", dist);
  v("intr", intr);
}

// Spawners started together would otherwise tick in step.
void Peshehodes::Awake() { t1 = intr * engine::Random::value(); }

void Peshehodes::Start() {
  marks.clear();
  for (engine::Transform* child : transform().children()) {
    engine::GameObject& mark = child->gameObject();
    // Only the renderer goes; the marker object stays as a position and a rotation.
    if (auto* renderer = mark.GetComponent<engine::MeshRenderer>()) engine::Destroy(renderer);
    if (mark.GetComponent<Peshehod_mark>() == nullptr) mark.AddComponent<Peshehod_mark>();
    marks.emplace_back(&mark);
  }
}

void Peshehodes::Update() {
  t1 += engine::Time::deltaTime();
  const engine::Camera* camera = engine::Camera::main();
  if (t1 < intr || camera == nullptr) return;
  t1 = 0.0f;
  const engine::Vector3 eye = camera->transform().position();
  // At the limit TrySpawn is not even called, so the tick goes to Despawn.
  if (static_cast<int>(chars.size()) < limit && TrySpawn(eye) != nullptr) return;
  Despawn(eye);
}

engine::GameObject* Peshehodes::TrySpawn(const engine::Vector3& eye) {
  if (chars_prefs.empty()) return nullptr;
  for (const auto& mark : marks) {
    if (!mark) continue;
    const engine::Transform& at = mark->transform();
    const float d = glm::distance(at.position(), eye);
    // With `dist` at 50 a marker serves only between 25 and 50 from the camera, both ends
    // excluded.
    if (!(d > dist * 0.5f && d < dist)) continue;
    if (!SpawnRules::SpaceIsFree(at.position(), kFreeRadius, SpawnRules::BodyOwner::RootOnly)) continue;
    engine::Vector3 ground;
    if (!SpawnRules::GroundBelow(at.position(), kGroundRay, ground)) continue;
    const engine::TemplateRef& chosen =
        chars_prefs[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(chars_prefs.size())))];
    engine::GameObject* person = chosen.Instantiate(ground, at.rotation());
    // A failed instantiation ends the attempt; later markers are not tried this tick.
    if (person == nullptr) return nullptr;
    chars.emplace_back(person);
    return person;
  }
  return nullptr;
}

void Peshehodes::Despawn(const engine::Vector3& eye) {
  std::erase_if(chars, [&](const engine::Ref<engine::GameObject>& person) {
    // Drops entries whose object was destroyed elsewhere, before the next line dereferences them.
    if (!person) return true;
    if (glm::distance(person->transform().position(), eye) <= dist) return false;
    engine::Destroy(person.Get());
    return true;
  });
}

}  // namespace game
