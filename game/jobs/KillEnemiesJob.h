#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRef.h"

namespace game {

class BaseQuest;

// Beat a gang: spawns the quest's `enames` enemies around itself, sets
// them on the player once the player comes within 20 m, and succeeds once
// none of them is left (polled once a second).
class KillEnemiesJob : public engine::Component {
public:
  std::vector<engine::TemplateRef> enemies;
  bool ifKillAllFinish = true;
  std::vector<engine::Ref<engine::GameObject>> enems;
  engine::Ref<engine::GameObject> player;
  engine::Ref<BaseQuest> bq;
  bool init = false;
  float intrv = 1.0f;
  float tStamp = 0.0f;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

private:
  engine::Vector3 RandomPointAround() const;
};

}  // namespace game
