#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Transform;

// A field naming an object template by resource path ("templates/Coin").
// The template is read once per run and instanced by cloning.
struct TemplateRef {
  static constexpr bool kIsAssetPath = true;
  std::string path;

  explicit operator bool() const { return !path.empty(); }
  // Null when the path is empty or the template is missing (logged).
  GameObject* Prototype() const;
  GameObject* Instantiate(const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr) const;
};

}  // namespace engine
