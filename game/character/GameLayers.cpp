#include "game/character/GameLayers.h"

#include "engine/core/Layers.h"
#include "engine/physics/Physics.h"

namespace game {

void DefineGameLayers() {
  engine::Layers::Define(kRagdollLayer, "Ragdoll");
  engine::Layers::Define(kFireLayer, "Fire");
  // Fire harms only what can burn, and a limb never can (the character's
  // life sits on its root). In a brawl every fire had a heap of limbs in
  // it, and those pairs cost a fifth of the physics step.
  engine::Physics::IgnoreLayerCollisionByDefault(kFireLayer, kRagdollLayer);
}

}  // namespace game
