#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRef.h"

namespace game {

// Keeps up to `limit` objects alive around the main camera: it places
// templates at its marker points (every object below its own) where the
// camera does not plainly see them and nothing stands, a batch at a time
// and one object per 0.1 s, and removes what drifted beyond
// `spawnDistance`. The car variants park cars or send them driving.
class Generator : public engine::Component {
public:
  static constexpr float kBatchStep = 0.1f;  // seconds between two objects
  static constexpr float kFreeRadius = 5.0f;

  std::vector<engine::TemplateRef> templates;
  std::vector<engine::Ref<engine::GameObject>> spawnPoints;
  std::vector<engine::Ref<engine::GameObject>> spawnedObjects;
  int limit = 7;
  float spawnDistance = 80.0f;
  float spawnInterval = 0.5f;
  bool enableOnStart = false;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;

  virtual void OnFirstFrame();
  virtual engine::Coroutine SpawnObjects();
  virtual engine::GameObject* SpawnNewObject(const engine::Vector3& position, const engine::Quaternion& rotation);
  virtual engine::GameObject* SpawnNewObject(engine::GameObject& spawnPoint);
  virtual void StartGenerate();
  virtual void StopGenerate();

  bool generating() const { return static_cast<bool>(sequence_); }
  // A point that may take a new object now, or null.
  engine::GameObject* GetSpawnPoint();
  // Forgets what is gone and destroys what is beyond `spawnDistance`.
  void Despawn();
  int trackedCount() const;

private:
  engine::CoroutineHandle sequence_;
  // The candidates of one GetSpawnPoint, kept to avoid allocating.
  std::vector<engine::GameObject*> candidates_;
};

}  // namespace game
