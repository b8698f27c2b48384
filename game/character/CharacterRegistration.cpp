/*
 * Makes the character component types known to the engine by name and adds the console commands
 * that act on characters. The damage command is handled here: it checks its arguments, finds the
 * character by object name, sends the blow through CharLife::SetDamage and answers with the life
 * left. The other commands are added by RegisterMovementCommands.
 */
#include "game/character/CharacterRegistration.h"

#include <cmath>
#include <cstdio>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/character/AlternativeUIController.h"
#include "game/character/CharLife.h"
#include "game/character/CharacterJointDisabler.h"
#include "game/character/HumanoidBody.h"
#include "game/character/MovementCommands.h"
#include "game/character/RagdollEnabler.h"
#include "game/character/RagdollHelper.h"
#include "game/character/SpineRotate.h"
#include "game/character/ThirdPersonCharacter.h"
#include "game/character/ThirdPersonUserControl.h"
#include "game/character/TouchControls.h"
#include "game/character/TurnHipsInFlyMode.h"
#include "game/character/UseAid.h"
#include "game/character/UseEnergetic.h"
#include "game/character/Weapon.h"
#include "game/character/WeaponInHandText.h"

namespace game {
namespace {

std::string Damage(const engine::ConsoleArgs& args) {
  args.Expect(3, "damage NAME V P");
  const std::string& name = args.Word(0, "NAME");
  const float v = args.Float(1, "V");
  const float p = args.Float(2, "P");
  if (!std::isfinite(v)) throw engine::ConsoleError("V must be a finite number");
  // The test is negated so that NaN, which fails both comparisons, is refused too.
  if (!(p >= 0.0f && p <= 1.0f)) throw engine::ConsoleError("P must be from 0 to 1");
  engine::GameObject* go = engine::GameObject::Find(name);
  CharLife* life = go ? go->GetComponent<CharLife>() : nullptr;
  if (life == nullptr) throw engine::ConsoleError("no character '" + name + "'");
  // The blow may end with the component destroyed. The Ref then tests false, whereas the raw
  // pointer could not be asked, so nothing after SetDamage reads through `life`.
  const engine::Ref<CharLife> alive(life);
  life->SetDamage(v, p);
  if (!alive) return name + " gone";
  char line[160];
  // snprintf cuts a very long name at 159 characters instead of running past the buffer. With %g a
  // life of 7.5 reads "7.5" and one of 10 reads "10".
  std::snprintf(line, sizeof line, "%s life %g", name.c_str(), static_cast<double>(alive->lifes));
  return line;
}

}  // namespace

void RegisterCharacter() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<ThirdPersonCharacter>("ThirdPersonCharacter");
  ComponentRegistry::Register<ThirdPersonUserControl>("ThirdPersonUserControl");
  ComponentRegistry::Register<AlternativeUIController>("AlternativeUIController");
  ComponentRegistry::Register<TouchControls>("TouchControls");
  ComponentRegistry::Register<WeaponInHandText>("WeaponInHandText");
  ComponentRegistry::Register<RagdollHelper>("RagdollHelper");
  ComponentRegistry::Register<HumanoidBody>("HumanoidBody");
  ComponentRegistry::Register<CharLife>("CharLife");
  ComponentRegistry::Register<RagdollEnabler>("RagdollEnabler");
  ComponentRegistry::Register<CharacterJointDisabler>("CharacterJointDisabler");
  ComponentRegistry::Register<UseAid>("UseAid");
  ComponentRegistry::Register<UseEnergetic>("UseEnergetic");
  ComponentRegistry::Register<TurnHipsInFlyMode>("TurnHipsInFlyMode");
  ComponentRegistry::Register<SpineRotate>("SpineRotate");
  ComponentRegistry::Register<Weapon>("Weapon");
  // The argument text repeats the usage in Damage's Expect call; change both together.
  engine::Console::Register("damage", "NAME V P", Damage);
  RegisterMovementCommands();
}

}  // namespace game
