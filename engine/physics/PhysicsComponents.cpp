/*
 * Binds the physics component types, from the rigid body through the collider shapes to the
 * joints, to their names in the component registry, all in one call.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"

namespace engine {

void RegisterPhysicsComponents() {
  // The name is a string of its own, so renaming a class in C++ leaves its registered name as it
  // was until the string is edited too.
  ComponentRegistry::Register<Rigidbody>("Rigidbody");
  ComponentRegistry::Register<BoxCollider>("BoxCollider");
  ComponentRegistry::Register<SphereCollider>("SphereCollider");
  ComponentRegistry::Register<CapsuleCollider>("CapsuleCollider");
  ComponentRegistry::Register<TerrainCollider>("TerrainCollider");
  ComponentRegistry::Register<MeshCollider>("MeshCollider");
  ComponentRegistry::Register<CharacterJoint>("CharacterJoint");
  ComponentRegistry::Register<FixedJoint>("FixedJoint");
}

}  // namespace engine
