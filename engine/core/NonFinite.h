#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

void LogNonFiniteRefused(const GameObject& owner, std::string_view what);
// For a setting that belongs to no object (the physics world's gravity).
void LogNonFiniteRefused(std::string_view owner, std::string_view what);

// The one policy for NaN and infinity handed to a setter (transform,
// bodies, colliders, joints, animator values): one such number spreads
// through the transform tree or the physics world to everything it touches,
// so the setter refuses it, keeps the value it had and says so in an error
// line naming the object. Returns true when the values were refused.
template <class Owner, class... Values>
bool RefuseNonFinite(const Owner& owner, std::string_view what, const Values&... values) {
  if ((IsFinite(values) && ...)) return false;
  LogNonFiniteRefused(owner, what);
  return true;
}

}  // namespace engine
