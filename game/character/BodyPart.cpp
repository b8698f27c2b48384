/*
 * Resolves a bone name to a transform through the animator, with a warning when that fails.
 */
#include "game/character/BodyPart.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/HumanBodyBones.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

engine::Transform* FindBodyPart(engine::Component& component, const engine::Animator* animator, std::string_view bone) {
  if (bone.empty()) return &component.transform();
  const auto which = engine::HumanBoneFromName(bone);
  // An unknown name, a missing animator and a bone the animator lacks all end as null and share
  // the warning below.
  engine::Transform* part = which && animator != nullptr ? animator->GetBoneTransform(*which) : nullptr;
  if (part == nullptr) {
    engine::Log::Warning("'" + component.gameObject().Path() + "' has no bone '" + std::string(bone) + "' to bend");
  }
  return part;
}

}  // namespace game
