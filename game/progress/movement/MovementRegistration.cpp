#include "game/progress/movement/MovementRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "game/combat/CombatRegistration.h"
#include "game/progress/LifeRegistration.h"
#include "game/progress/movement/AlternativeUIController.h"
#include "game/progress/movement/HumanoidBody.h"
#include "game/progress/movement/MovementCommands.h"
#include "game/progress/movement/RagdollHelper.h"
#include "game/progress/movement/ThirdPersonCharacter.h"
#include "game/progress/movement/ThirdPersonUserControl.h"

namespace game {

void RegisterMovement() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<ThirdPersonCharacter>("ThirdPersonCharacter");
  ComponentRegistry::Register<ThirdPersonUserControl>("ThirdPersonUserControl");
  ComponentRegistry::Register<AlternativeUIController>("AlternativeUIController");
  ComponentRegistry::Register<RagdollHelper>("RagdollHelper");
  ComponentRegistry::Register<HumanoidBody>("HumanoidBody");
  RegisterLife();
  // Characters hold weapons: their components come with the controller,
  // and with them the game's layers (the limbs' among them).
  RegisterCombat();
  RegisterMovementCommands();
}

}  // namespace game
