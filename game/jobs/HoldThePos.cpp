/*
 * Counts down while the player is in the zone and completes the parent quest once the time drops
 * below zero. The trigger callbacks switch `stay`, which decides whether Update does anything. A
 * label found under the parent shows the seconds left.
 */
#include "game/jobs/HoldThePos.h"

#include <string>

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "game/jobs/BaseQuest.h"
#include "game/jobs/JobsPlayer.h"

namespace game {

void HoldThePos::Fields(engine::FieldVisitor& v) { v("time", time); }

void HoldThePos::Start() {
  // Saved because Update counts `time` itself down and OnTriggerExit needs the full value back.
  maxTime = time;
  engine::Transform* parent = transform().parent();
  if (parent != nullptr) tm = parent->gameObject().GetComponentInChildren<engine::TextMesh>();
  if (engine::TextMesh* label = tm.Get()) label->text.clear();
}

void HoldThePos::OnTriggerEnter(engine::Collider& other) {
  if (IsPlayerCollider(other)) stay = true;
}

void HoldThePos::OnTriggerExit(engine::Collider& other) {
  if (!IsPlayerCollider(other)) return;
  stay = false;
  time = maxTime;
  if (engine::TextMesh* label = tm.Get()) label->text.clear();
}

void HoldThePos::Update() {
  if (!stay || held_) return;
  time -= engine::Time::deltaTime();
  if (time < 0.0f) {
    held_ = true;
    if (BaseQuest* quest = GetComponentInParent<BaseQuest>()) quest->Completed(true);
  }
  engine::TextMesh* label = tm.Get();
  if (label == nullptr) return;
  // The cast drops the fraction: 29.4 shows as 29, and the whole last second shows as 0.
  label->text = std::to_string(static_cast<int>(time));
  if (const engine::Camera* camera = engine::Camera::main()) {
    label->transform().LookAt(camera->transform().position());
    // LookAt aims one side of the label at the camera; the half turn about the y axis brings the
    // opposite side round.
    label->transform().SetRotation(label->transform().rotation() *
                                   glm::angleAxis(glm::pi<float>(), engine::Vector3(0.0f, 1.0f, 0.0f)));
  }
}

}  // namespace game
