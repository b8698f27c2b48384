/*
 * Console commands to spawn a template, report on the player and knock a character down or raise
 * it again. Each handler checks its arguments first and throws ConsoleError before it changes
 * anything, then returns one line of text as the answer. Spawned copies are named through
 * SpawnNames, a system of the current runtime that keeps one counter per template name.
 * LocomotionState is also open to other callers and puts a character's movement into one word.
 */
#include "game/character/MovementCommands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <unordered_map>

#include "engine/anim/Animator.h"
#include "engine/core/Console.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TemplateRef.h"
#include "game/character/CharLife.h"
#include "game/character/RagdollHelper.h"
#include "game/character/ThirdPersonCharacter.h"
#include "game/character/ThirdPersonUserControl.h"
#include "game/progress/CharParameters.h"

namespace game {
namespace {

using engine::ConsoleArgs;
using engine::ConsoleError;

// Two decimals without a sign on zero, so a character at rest reads "0.00".
float Tidy(float v) {
  // -0.004 becomes -0.4, rounds to -0 and compares equal to 0, so plain 0 is returned in place of
  // "-0.00".
  const float rounded = std::round(v * 100.0f) / 100.0f;
  return rounded == 0.0f ? 0.0f : rounded;
}

// The number a name carries after `base`: 1 for the base itself, N for
// base + N (N from 2), 0 for any other name.
long NumberAfter(const std::string& base, const std::string& name) {
  // A name shorter than the base compares unequal here, so the loop below starts within the name.
  if (name.compare(0, base.size(), base) != 0) return 0;
  if (name.size() == base.size()) return 1;
  long n = 0;
  for (std::size_t i = base.size(); i < name.size(); ++i) {
    // The limit is tested before a digit is added, so n never exceeds 1000000009 and fits even a
    // 32-bit long.
    if (name[i] < '0' || name[i] > '9' || n > 100000000) return 0;
    n = n * 10 + (name[i] - '0');
  }
  // "Thug12" gives 12 for the base "Thug"; "Thug0" and "Thug1" give 0, because the unnumbered name
  // already stands for 1.
  return n >= 2 ? n : 0;
}

// Names the copies a run spawns: the template's name, then with 2, 3 ...
// Each template's next number is found by one look over the scene the first
// time, then counted on, so a thousand spawns do not search the scene a
// thousand times per copy.
class SpawnNames final : public engine::EngineSystem {
public:
  std::string Next(const std::string& base) {
    // The 1 is only a placeholder: a fresh entry is overwritten below with the number after the
    // highest in use.
    auto [it, fresh] = next_.try_emplace(base, 1);
    if (fresh) {
      long highest = 0;
      engine::ForEachSceneObject([&](engine::GameObject& go) {
        // Gaps are not filled: with "Thug" and "Thug3" in the scene the next copy is "Thug4". A
        // scene without the name leaves 0, so counting starts at 1.
        if (!go.IsDestroyed()) highest = std::max(highest, NumberAfter(base, go.name()));
      });
      it->second = highest + 1;
    }
    const long n = it->second++;
    return n == 1 ? base : base + std::to_string(n);
  }

private:
  std::unordered_map<std::string, long> next_;
};

// Far enough for any level, near enough that positions keep their precision.
constexpr float kWorldHalfWidth = 10000.0f;
constexpr float kWorldBottom = -1000.0f;
constexpr float kWorldTop = 10000.0f;

// The bounds themselves are inside. A NaN coordinate fails its comparison, so it is refused as
// well.
bool InsideWorld(const engine::Vector3& p) {
  return std::abs(p.x) <= kWorldHalfWidth && std::abs(p.z) <= kWorldHalfWidth && p.y >= kWorldBottom &&
         p.y <= kWorldTop;
}

std::string Spawn(const ConsoleArgs& args) {
  args.Expect(4, "spawn TEMPLATE X Y Z");
  const std::string& name = args.Word(0, "TEMPLATE");
  // The name becomes part of a template path, so a step up to a parent folder is refused.
  if (name.find("..") != std::string::npos) throw ConsoleError("bad template name '" + name + "'");
  // "Thug" is looked up as "templates/Thug", while a name with a slash is used as it stands.
  engine::TemplateRef ref{name.find('/') == std::string::npos ? "templates/" + name : name};
  const engine::Vector3 at(args.Float(1, "X"), args.Float(2, "Y"), args.Float(3, "Z"));
  if (!InsideWorld(at)) {
    throw ConsoleError("position outside the world: |X| and |Z| at most 10000, Y from -1000 to 10000");
  }
  // Asking for the prototype first tells an unknown template apart from one that fails to
  // instance. Its name is also the base for the copy's name.
  engine::GameObject* prototype = ref.Prototype();
  if (prototype == nullptr) throw ConsoleError("no template '" + name + "'");
  engine::GameObject* spawned = ref.Instantiate(at, engine::kIdentityRotation);
  if (spawned == nullptr) throw ConsoleError("template '" + name + "' could not be instanced");
  spawned->SetName(engine::Runtime::Current().System<SpawnNames>().Next(prototype->name()));
  return spawned->name();
}

// The CharParameters instance is preferred. Without one, or when its object has no controller, the
// character is sought through the user control, and the result may still be null.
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
  // A player without CharLife reads as life 0, and %.0f rounds, so 0.4 also reads "0".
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
  // The command is a toggle: a fallen character is raised, any other is dropped. One without a
  // controller goes straight to the helper.
  if (helper->ragdolled()) {
    helper->SetRagdolled(false);
  } else if (tpc != nullptr) {
    tpc->SetIsStandable(false);  // a knock-down, with its time and stamina cost
  } else {
    helper->SetRagdolled(true);
  }
  // The state is read back from the helper, so the answer tells what happened and not merely what
  // was asked for.
  return go->name() + " " + (helper->ragdolled() ? "ragdolled" : "animated");
}

}  // namespace

std::string LocomotionState(const ThirdPersonCharacter& character) {
  // The ragdoll is asked first, so the ground flag and the animator count only once the character
  // is neither fallen nor blending back.
  if (const RagdollHelper* helper = character.m_ragdolThis.Get()) {
    if (helper->state == RagdollState::ragdolled) return "ragdolled";
    if (helper->state == RagdollState::blendToAnim) return "blendToAnim";
  }
  if (character.m_IsGrounded) return "grounded";
  const engine::Animator* animator = character.GetComponent<engine::Animator>();
  // Flying needs both the ability and the animator's flag, and a character on the ground has
  // already been reported as grounded.
  if (character.canFly && animator != nullptr && animator->GetBool("FlyMode")) return "flying";
  return "airborne";
}

void RegisterMovementCommands() {
  engine::Console::Register("spawn", "TEMPLATE X Y Z", Spawn);
  engine::Console::Register("player", "", Player);
  engine::Console::Register("ragdoll", "NAME", Ragdoll);
}

}  // namespace game
