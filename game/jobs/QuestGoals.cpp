/*
 * Detects two simple story goals, reaching a trigger and getting into a car, and reports each to
 * QuestSystem through QuestComplite. Each goal removes itself when met, the first with its whole
 * object and the second as a component alone.
 */
#include "game/jobs/QuestGoals.h"

#include "engine/core/Fields.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/jobs/JobsPlayer.h"
#include "game/jobs/QuestSystem.h"
#include "game/world/CameraFollowCar.h"

namespace game {

void QuestMoveToPoint::Fields(engine::FieldVisitor& v) { v("QuestUI", QuestUI); }

void QuestMoveToPoint::Start() {
  if (!QuestUI) return;
  engine::GameObject* questPanel = engine::GameObject::Find("QuestPanel");
  curUi = QuestUI.Instantiate(engine::Vector3(0.0f), engine::kIdentityRotation,
                              questPanel ? &questPanel->transform() : nullptr);
}

void QuestMoveToPoint::OnTriggerEnter(engine::Collider& other) {
  if (reached_ || !IsPlayerCollider(other)) return;
  // A player with several colliders can enter more than once. Setting the flag first lets only one
  // entry advance the story.
  reached_ = true;
  if (engine::GameObject* ui = curUi.Get()) engine::Destroy(ui);
  if (QuestSystem* story = QuestSystem::inst()) story->QuestComplite();
  engine::Destroy(&gameObject());
}

void QuestCarEnter::Update() {
  const engine::Camera* camera = engine::Camera::main();
  const CameraFollowCar* follow = camera ? camera->GetComponent<CameraFollowCar>() : nullptr;
  if (follow == nullptr || !follow->isActiveAndEnabled()) return;
  engine::Destroy(this);
  if (QuestSystem* story = QuestSystem::inst()) story->QuestComplite();
}

}  // namespace game
