/*
 * Runs one coroutine that tops up a population of objects near the main camera. The first frame
 * turns all objects below this one into invisible spawn points; each round then drops distant or
 * dead objects and fills the gap up to the limit. Subclasses change what is spawned by overriding
 * SpawnNewObject, which the coroutine calls with the chosen point.
 */
#include "game/world/Generator.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/SpawnRules.h"

namespace game {
namespace {

void RemoveRenderer(engine::GameObject& object) {
  if (auto* renderer = object.GetComponent<engine::MeshRenderer>()) engine::Destroy(renderer);
}

// Depth first, so markers may be grouped under other objects; the grouping objects become spawn
// points too.
void CollectBelow(engine::Transform& parent, std::vector<engine::Ref<engine::GameObject>>& out) {
  for (engine::Transform* child : parent.children()) {
    out.emplace_back(&child->gameObject());
    CollectBelow(*child, out);
  }
}

}  // namespace

void Generator::Fields(engine::FieldVisitor& v) {
  v("templates", templates);
  v("limit", limit);
  v("spawnDistance", spawnDistance);
  v("spawnInterval", spawnInterval);
  v("enableOnStart", enableOnStart);
}

void Generator::Start() { OnFirstFrame(); }

void Generator::OnFirstFrame() {
  RemoveRenderer(gameObject());
  spawnPoints.clear();
  CollectBelow(transform(), spawnPoints);
  for (const auto& point : spawnPoints) RemoveRenderer(*point);
  // Must come after the points are collected, because StartGenerate does nothing while the list is
  // empty.
  if (enableOnStart) StartGenerate();
}

void Generator::StartGenerate() {
  if (spawnPoints.empty()) return;
  // Ends a running sequence first, so that two never fill the same list.
  StopGenerate();
  sequence_ = StartCoroutine(SpawnObjects());
}

void Generator::StopGenerate() {
  if (sequence_) StopCoroutine(sequence_);
  sequence_ = {};
}

int Generator::trackedCount() const { return static_cast<int>(spawnedObjects.size()); }

void Generator::Despawn() {
  const engine::Camera* camera = engine::Camera::main();
  std::erase_if(spawnedObjects, [&](const engine::Ref<engine::GameObject>& object) {
    if (!object) return true;
    // Without a main camera there is no distance to judge by, so living objects stay.
    if (camera == nullptr) return false;
    if (glm::distance(object->transform().position(), camera->transform().position()) <= spawnDistance) return false;
    engine::Destroy(object.Get());
    return true;
  });
}

engine::Coroutine Generator::SpawnObjects() {
  for (;;) {
    // Comes before the count, since entries of destroyed objects would otherwise still take up
    // places under the limit.
    Despawn();
    if (trackedCount() < limit) {
      co_await engine::NextFrame{};
      // Fixed for the whole batch: with a limit of 7 and 4 tracked, three spawns are tried, and
      // objects lost meanwhile are made up for in a later round.
      const int batch = limit - trackedCount();
      for (int i = 0; i < batch; ++i) {
        engine::GameObject* point = GetSpawnPoint();
        // No camera, no hidden point or a blocked pick all give null; the batch waits here and
        // tries again rather than skip the object.
        while (point == nullptr) {
          co_await engine::WaitForSeconds(kBatchStep);
          point = GetSpawnPoint();
        }
        if (engine::GameObject* spawned = SpawnNewObject(*point)) SpawnRules::Align(*spawned);
        co_await engine::WaitForSeconds(kBatchStep);
      }
    }
    co_await engine::WaitForSeconds(spawnInterval);
  }
}

engine::GameObject* Generator::GetSpawnPoint() {
  const engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return nullptr;
  const engine::Vector3 eye = camera->transform().position();
  candidates_.clear();
  for (const auto& point : spawnPoints) {
    if (!point) continue;
    const engine::Vector3 at = point->transform().position();
    // Strictly nearer than spawnDistance, whereas Despawn keeps objects up to and including it, so
    // a point that qualifies is not already out of range.
    if (glm::distance(at, eye) >= spawnDistance) continue;
    if (SpawnRules::HiddenFromCamera(*camera, at, spawnDistance)) candidates_.push_back(point.Get());
  }
  if (candidates_.empty()) return nullptr;
  engine::GameObject* pick =
      candidates_[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates_.size())))];
  // Only the picked point is tested for space; if it is blocked the result is null even when other
  // candidates are free, and the caller's next try picks anew.
  return SpawnRules::SpaceIsFree(pick->transform().position(), kFreeRadius) ? pick : nullptr;
}

engine::GameObject* Generator::SpawnNewObject(const engine::Vector3& position, const engine::Quaternion& rotation) {
  if (templates.empty()) return nullptr;
  const engine::TemplateRef& chosen =
      templates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(templates.size())))];
  engine::GameObject* spawned = chosen.Instantiate(position, rotation);
  if (spawned != nullptr) spawnedObjects.emplace_back(spawned);
  return spawned;
}

engine::GameObject* Generator::SpawnNewObject(engine::GameObject& spawnPoint) {
  const engine::Transform& at = spawnPoint.transform();
  return SpawnNewObject(at.position(), at.rotation());
}

}  // namespace game
