/*
 * Spawns a quest's enemies, turns them on the player when he comes near, and reports success when
 * none remain. Start reads the number to spawn from the parent BaseQuest and fills enems, which
 * Update then polls and OnDestroy cleans up. The quest's enames field is shared: it is the spawn
 * count at first and the number left later.
 */
#include "game/jobs/KillEnemiesJob.h"

#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/ai/AIChar.h"
#include "game/jobs/BaseQuest.h"
#include "game/jobs/JobsPlayer.h"

namespace game {

void KillEnemiesJob::Fields(engine::FieldVisitor& v) {
  v("enemies", enemies);
  v("ifKillAllFinish", ifKillAllFinish);
}

// Picks a point in a 10 by 10 square centred on the job, at the job's own height.
engine::Vector3 KillEnemiesJob::RandomPointAround() const {
  const float u1 = engine::Random::Range(-5.0f, 5.0f);
  const float u2 = engine::Random::Range(-5.0f, 5.0f);
  return transform().position() + engine::Vector3(0.0f, 0.0f, 1.0f) * u1 + engine::Vector3(1.0f, 0.0f, 0.0f) * u2;
}

void KillEnemiesJob::Start() {
  bq = GetComponentInParent<BaseQuest>();
  player = PlayerObject();
  const int count = bq ? bq->enames : 0;
  if (enemies.empty()) return;
  for (int i = 0; i < count; ++i) {
    const auto& pick = enemies[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(enemies.size())))];
    engine::GameObject* enemy = pick.Instantiate(RandomPointAround(), engine::kIdentityRotation);
    if (enemy == nullptr) continue;
    if (auto* ai = enemy->GetComponent<AIChar>()) ai->target_pos = RandomPointAround();
    enems.emplace_back(enemy);
  }
}

void KillEnemiesJob::Update() {
  const float now = engine::Time::time();
  if (now < tStamp + intrv) return;
  tStamp = now;
  engine::GameObject* target = player.Get();
  // The init flag makes this a single alarm: enemies get their target once, and a player who
  // leaves and returns does not trigger it again.
  if (!init && target != nullptr && glm::distance(target->transform().position(), transform().position()) < 20.0f) {
    for (const auto& enemy : enems) {
      if (AIChar* ai = enemy ? enemy->GetComponent<AIChar>() : nullptr) ai->SetAttakedTarged(target);
    }
    init = true;
  }
  BaseQuest* quest = bq.Get();
  if (!ifKillAllFinish || quest == nullptr) return;
  int left = static_cast<int>(enems.size());
  for (const auto& enemy : enems) {
    // An enemy counts as beaten when its object is gone or has lost its AIChar. Of four spawned,
    // one destroyed and one without AIChar leave 2.
    if (!enemy || enemy->GetComponent<AIChar>() == nullptr) --left;
  }
  quest->enames = left;
  if (left <= 0) quest->Completed(true);
}

void KillEnemiesJob::OnDestroy() {
  for (const auto& enemy : enems) {
    // Enemies still present stay for another 30 seconds after the job goes.
    if (engine::GameObject* go = enemy.Get()) engine::Destroy(go, 30.0f);
  }
}

}  // namespace game
