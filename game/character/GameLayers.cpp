#include "game/character/GameLayers.h"

#include "engine/core/Layers.h"
#include "engine/physics/Physics.h"

namespace game {

void DefineGameLayers() {
  engine::Layers::Define(kRagdollLayer, "Ragdoll");
  engine::Layers::Define(kFireLayer, "Fire");
  engine::Layers::Define(kPickupLayer, "Pickup");
  engine::Layers::Define(kRagdollLimbLayer, "RagdollLimb");
  // Fire harms only what can burn, and a limb never can (the character's
  // life sits on its root). In a brawl every fire had a heap of limbs in
  // it, and those pairs cost a fifth of the physics step.
  engine::Physics::IgnoreLayerCollisionByDefault(kFireLayer, kRagdollLayer);
  engine::Physics::IgnoreLayerCollisionByDefault(kFireLayer, kRagdollLimbLayer);
  // Nor can a fire burn another fire. When a burning crowd lies in a heap,
  // each of its fires overlapped a hundred others, and those pairs were a
  // third of all the pairs the step went through.
  engine::Physics::IgnoreLayerCollisionByDefault(kFireLayer, kFireLayer);
  // The fallen pile up trunk on trunk, while their heads, arms and legs
  // pass through other bodies: an explosion in a crowd drops a hundred
  // bodies in a heap, and with every limb meeting every other the heap
  // tangled, trembled and never slept (seconds of work for each second of
  // play). Their own bodies never meet (a group per character).
  engine::Physics::IgnoreLayerCollisionByDefault(kRagdollLimbLayer, kRagdollLimbLayer);
  engine::Physics::IgnoreLayerCollisionByDefault(kRagdollLimbLayer, kRagdollLayer);
  // Money dropped by the fallen falls through them to the ground, where the
  // player finds it; two hundred packs caught in a heap of limbs kept it
  // awake.
  engine::Physics::IgnoreLayerCollisionByDefault(kPickupLayer, kRagdollLayer);
  engine::Physics::IgnoreLayerCollisionByDefault(kPickupLayer, kRagdollLimbLayer);
}

}  // namespace game
