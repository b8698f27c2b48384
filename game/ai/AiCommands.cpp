/*
 * Adds two console commands for computer-controlled characters: one sets a fighter on a target,
 * the other reports what a brain is doing. Both look objects up by name and throw ConsoleError on
 * a bad request, before any state has changed.
 */
#include "game/ai/AiCommands.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "game/ai/AIChar.h"
#include "game/ai/AIPresidentController.h"

namespace game {
namespace {

using engine::ConsoleArgs;
using engine::ConsoleError;

engine::GameObject& FindObject(const ConsoleArgs& args, std::size_t i, std::string_view what) {
  const std::string& name = args.Word(i, what);
  engine::GameObject* go = engine::GameObject::Find(name);
  if (go == nullptr) throw ConsoleError("no object '" + name + "'");
  return *go;
}

// Two decimals without a sign on zero.
float Tidy(float v) {
  // For -0.004 the rounding yields -0.0, which compares equal to zero, so the next line returns
  // plain 0.0 and the text reads 0.00, not -0.00.
  const float rounded = std::round(v * 100.0f) / 100.0f;
  return rounded == 0.0f ? 0.0f : rounded;
}

// The zero vector prints as "none" because the brains use it for "nowhere"; a fighter whose target
// stands exactly on the origin shows "none" too.
std::string PointText(const engine::Vector3& p) {
  if (p == engine::Vector3(0.0f)) return "none";
  char text[96];
  std::snprintf(text, sizeof text, "%.2f %.2f %.2f", Tidy(p.x), Tidy(p.y), Tidy(p.z));
  return text;
}

std::string Fight(const ConsoleArgs& args) {
  args.Expect(2, "fight NAME TARGET");
  engine::GameObject& fighter = FindObject(args, 0, "NAME");
  AIChar* ai = fighter.GetComponent<AIChar>();
  if (ai == nullptr) throw ConsoleError("'" + fighter.name() + "' is no fighter");
  // The brain expects the root object as its target, since it looks for the body there, so naming
  // a limb selects the whole character. Comparing roots below also refuses a fighter's own limb.
  engine::GameObject& target = FindObject(args, 1, "TARGET").transform().root().gameObject();
  if (&target == &fighter.transform().root().gameObject()) throw ConsoleError("a fighter cannot attack itself");
  ai->SetAttakedTarged(&target);
  return fighter.name() + " fights " + target.name();
}

std::string Describe(const ConsoleArgs& args) {
  args.Expect(1, "ai NAME");
  engine::GameObject& go = FindObject(args, 0, "NAME");
  if (const AIChar* ai = go.GetComponent<AIChar>()) {
    const engine::GameObject* target = ai->target_for_attake.Get();
    return go.name() + (ai->Fighting_mode_ai() ? " fighting" : " peaceful") + " target " +
           (target ? target->name() : "none") + " point " + PointText(ai->target_pos);
  }
  if (const AIPresidentController* person = go.GetComponent<AIPresidentController>()) {
    int guards = 0;
    // References to destroyed guards test false, so this counts the guards that still exist, not
    // the number spawned.
    for (const auto& guard : person->defendersAIs) guards += guard ? 1 : 0;
    return go.name() + (person->target_pos == engine::Vector3(0.0f) ? " standing" : " fleeing") + " point " +
           PointText(person->target_pos) + " guards " + std::to_string(guards);
  }
  throw ConsoleError("'" + go.name() + "' has no brain");
}

}  // namespace

// Neither command exists in the console until this has been called.
void RegisterAiCommands() {
  engine::Console::Register("fight", "NAME TARGET", Fight);
  engine::Console::Register("ai", "NAME", Describe);
}

}  // namespace game
