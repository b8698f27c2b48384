#include "game/character/MovementCommands.h"

#include <cmath>
#include <cstdio>

#include "engine/anim/Animator.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/TemplateRef.h"
#include "game/character/CharLife.h"
#include "game/progress/CharParameters.h"
#include "game/character/RagdollHelper.h"
#include "game/character/ThirdPersonCharacter.h"
#include "game/character/ThirdPersonUserControl.h"

namespace game {
namespace {

using engine::ConsoleArgs;
using engine::ConsoleError;

// Two decimals without a sign on zero, so a character at rest reads "0.00".
float Tidy(float v) {
  const float rounded = std::round(v * 100.0f) / 100.0f;
  return rounded == 0.0f ? 0.0f : rounded;
}

// A name no live object has yet: the template's, else with a number.
std::string FreeName(const std::string& base) {
  if (engine::GameObject::Find(base) == nullptr) return base;
  for (int i = 2;; ++i) {
    std::string name = base + std::to_string(i);
    if (engine::GameObject::Find(name) == nullptr) return name;
  }
}

std::string Spawn(const ConsoleArgs& args) {
  args.Expect(4, "spawn TEMPLATE X Y Z");
  const std::string& name = args.Word(0, "TEMPLATE");
  if (name.find("..") != std::string::npos) throw ConsoleError("bad template name '" + name + "'");
  engine::TemplateRef ref{name.find('/') == std::string::npos ? "templates/" + name : name};
  const engine::Vector3 at(args.Float(1, "X"), args.Float(2, "Y"), args.Float(3, "Z"));
  engine::GameObject* prototype = ref.Prototype();
  if (prototype == nullptr) throw ConsoleError("no template '" + name + "'");
  engine::GameObject* spawned = ref.Instantiate(at, engine::kIdentityRotation);
  if (spawned == nullptr) throw ConsoleError("template '" + name + "' could not be instanced");
  spawned->SetName(FreeName(prototype->name()));
  return spawned->name();
}

ThirdPersonCharacter* PlayerCharacter() {
  if (CharParameters* player = CharParameters::inst()) {
    if (auto* tpc = player->GetComponent<ThirdPersonCharacter>()) return tpc;
  }
  if (auto* control = engine::FindObjectOfType<ThirdPersonUserControl>()) {
    return control->GetComponent<ThirdPersonCharacter>();
  }
  return nullptr;
}

std::string Player(const ConsoleArgs& args) {
  args.Expect(0, "player");
  const ThirdPersonCharacter* tpc = PlayerCharacter();
  if (tpc == nullptr) throw ConsoleError("no player");
  const engine::Vector3 p = tpc->transform().position();
  const CharLife* life = tpc->GetComponent<CharLife>();
  char line[200];
  std::snprintf(line, sizeof line, "pos %.2f %.2f %.2f life %.0f stamina %.3f state %s", Tidy(p.x), Tidy(p.y),
                Tidy(p.z), life ? life->lifes : 0.0f, tpc->staminaParam, LocomotionState(*tpc).c_str());
  return line;
}

std::string Ragdoll(const ConsoleArgs& args) {
  args.Expect(1, "ragdoll NAME");
  engine::GameObject* go = engine::GameObject::Find(args.Word(0, "NAME"));
  RagdollHelper* helper = go ? go->GetComponent<RagdollHelper>() : nullptr;
  if (helper == nullptr) throw ConsoleError("no character '" + args.Word(0, "NAME") + "'");
  ThirdPersonCharacter* tpc = go->GetComponent<ThirdPersonCharacter>();
  if (helper->ragdolled()) {
    helper->SetRagdolled(false);
  } else if (tpc != nullptr) {
    tpc->SetIsStandable(false);  // a knock-down, with its time and stamina cost
  } else {
    helper->SetRagdolled(true);
  }
  return go->name() + " " + (helper->ragdolled() ? "ragdolled" : "animated");
}

}  // namespace

std::string LocomotionState(const ThirdPersonCharacter& character) {
  if (const RagdollHelper* helper = character.m_ragdolThis.Get()) {
    if (helper->state == RagdollState::ragdolled) return "ragdolled";
    if (helper->state == RagdollState::blendToAnim) return "blendToAnim";
  }
  if (character.m_IsGrounded) return "grounded";
  const engine::Animator* animator = character.GetComponent<engine::Animator>();
  if (character.canFly && animator != nullptr && animator->GetBool("FlyMode")) return "flying";
  return "airborne";
}

void RegisterMovementCommands() {
  engine::Console::Register("spawn", "TEMPLATE X Y Z", Spawn);
  engine::Console::Register("player", "", Player);
  engine::Console::Register("ragdoll", "NAME", Ragdoll);
}

}  // namespace game
