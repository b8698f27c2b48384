/*
 * Turns a template path into its prototype object and clones that at a given place; an empty path
 * or missing prototype gives null.
 */
#include "engine/core/TemplateRef.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

namespace engine {

GameObject* TemplateRef::Prototype() const { return path.empty() ? nullptr : Resources::LoadTemplate(path); }

GameObject* TemplateRef::Instantiate(const Vector3& position, const Quaternion& rotation, Transform* parent) const {
  GameObject* prototype = Prototype();
  return prototype ? engine::Instantiate(*prototype, position, rotation, parent) : nullptr;
}

}  // namespace engine
