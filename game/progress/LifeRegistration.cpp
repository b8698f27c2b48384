#include "game/progress/LifeRegistration.h"

#include <cmath>
#include <cstdio>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiRegistration.h"
#include "game/jobs/JobsRegistration.h"
#include "game/meta/StatisticsRegistration.h"
#include "game/progress/CharLife.h"
#include "game/progress/CharacterJointDisabler.h"
#include "game/progress/RagdollEnabler.h"
#include "game/progress/SpineRotate.h"
#include "game/progress/TurnHipsInFlyMode.h"
#include "game/progress/UseAid.h"
#include "game/progress/UseEnergetic.h"
#include "game/progress/WaterKill.h"
#include "game/ui/GameMenu.h"
#include "game/world/WorldRegistration.h"

namespace game {
namespace {

std::string Damage(const engine::ConsoleArgs& args) {
  args.Expect(3, "damage NAME V P");
  const std::string& name = args.Word(0, "NAME");
  const float v = args.Float(1, "V");
  const float p = args.Float(2, "P");
  if (!std::isfinite(v)) throw engine::ConsoleError("V must be a finite number");
  if (!(p >= 0.0f && p <= 1.0f)) throw engine::ConsoleError("P must be from 0 to 1");
  engine::GameObject* go = engine::GameObject::Find(name);
  CharLife* life = go ? go->GetComponent<CharLife>() : nullptr;
  if (life == nullptr) throw engine::ConsoleError("no character '" + name + "'");
  const engine::Ref<CharLife> alive(life);
  life->SetDamage(v, p);
  if (!alive) return name + " gone";
  char line[160];
  std::snprintf(line, sizeof line, "%s life %g", name.c_str(), static_cast<double>(alive->lifes));
  return line;
}

}  // namespace

void RegisterLife() {
  static bool done = false;
  if (done) return;
  done = true;
  using engine::ComponentRegistry;
  ComponentRegistry::Register<CharLife>("CharLife");
  ComponentRegistry::Register<RagdollEnabler>("RagdollEnabler");
  ComponentRegistry::Register<CharacterJointDisabler>("CharacterJointDisabler");
  ComponentRegistry::Register<WaterKill>("WaterKill");
  ComponentRegistry::Register<UseAid>("UseAid");
  ComponentRegistry::Register<UseEnergetic>("UseEnergetic");
  ComponentRegistry::Register<TurnHipsInFlyMode>("TurnHipsInFlyMode");
  ComponentRegistry::Register<SpineRotate>("SpineRotate");
  engine::Console::Register("damage", "NAME V P", Damage);
  // What a character's life reaches and what its templates name beside it:
  // the height probe and kill counter, the money it drops, the menu that
  // ends the player's game, the health bars and the fighters' markers, and
  // the widgets of the death screen and the consumable buttons.
  RegisterStatistics();
  RegisterJobs();
  RegisterGameMenu();
  RegisterWorld();
  engine::RegisterUiComponents();
}

}  // namespace game
