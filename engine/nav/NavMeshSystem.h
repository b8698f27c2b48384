#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/nav/NavMesh.h"

namespace engine {

class GameObject;

// The navigation mesh of the loaded scene. It is built from the scene's
// static colliders the first time an agent asks after a scene load, so
// scenes without agents never pay for it; moving static geometry later
// needs a Rebuild.
class NavMeshSystem : public EngineSystem {
public:
  NavMeshSettings settings;

  // The mesh of the active scene, built now if the scene changed.
  const NavMesh& Current();
  // Builds the mesh again from what the scenes hold now.
  void Rebuild();
  // Whether Current would build (for tests and the console).
  bool built() const { return builtOnce_ && anchor_; }

private:
  NavMesh mesh_;
  // A root object of the scene the mesh was built for: once it is gone the
  // scene was replaced.
  Ref<GameObject> anchor_;
  bool builtOnce_ = false;
};

}  // namespace engine
