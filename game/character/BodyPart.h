#pragma once

#include <string_view>

namespace engine {
class Animator;
class Component;
class Transform;
}  // namespace engine

namespace game {

// The part of a character a posture component bends: the character's bone
// named `bone` (a human bone name, "Hips", "Chest"...), or the component's
// own object when no name is given. Null, with a warning, when the
// character has no such bone.
engine::Transform* FindBodyPart(engine::Component& component, const engine::Animator* animator, std::string_view bone);

}  // namespace game
