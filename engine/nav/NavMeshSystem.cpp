/*
 * Builds the navigation mesh on demand and keeps hold of one scene root, whose disappearance tells
 * the next request to build again.
 */
#include "engine/nav/NavMeshSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavGeometry.h"

namespace engine {

const NavMesh& NavMeshSystem::Current() {
  if (!built()) Rebuild();
  return mesh_;
}

void NavMeshSystem::Rebuild() {
  NavGeometry geometry;
  CollectStaticGeometry(geometry);
  const bool ok = mesh_.Build(geometry, settings);
  if (!ok) Log::Warning("NavMesh: the scene has no walkable ground");
  const auto& roots = Runtime::Current().scenes().activeScene().roots();
  // Without roots the anchor is null, so built() stays false and every Current builds again.
  anchor_ = roots.empty() ? nullptr : &roots.front()->gameObject();
  builtOnce_ = true;
}

}  // namespace engine
