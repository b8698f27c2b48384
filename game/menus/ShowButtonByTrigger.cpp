/*
 * Switches a button's object on and off from the trigger's enter and exit events, filtered through
 * IsPlayer.
 */
#include "game/menus/ShowButtonByTrigger.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/character/ThirdPersonUserControl.h"

namespace game {
namespace {

// Having the control component is not enough: a body whose control is switched off is ignored on
// entry and exit alike.
bool IsPlayer(engine::Collider& other) {
  const auto* control = other.GetComponent<ThirdPersonUserControl>();
  return control != nullptr && control->enabled();
}

}  // namespace

void ShowButtonByTrigger::Fields(engine::FieldVisitor& v) { v("button", button); }

// Overrides whatever active state the scene gave the button.
void ShowButtonByTrigger::Start() { ShowButton(false); }

void ShowButtonByTrigger::OnTriggerEnter(engine::Collider& other) {
  if (IsPlayer(other)) ShowButton(true);
}

void ShowButtonByTrigger::OnTriggerExit(engine::Collider& other) {
  if (IsPlayer(other)) ShowButton(false);
}

void ShowButtonByTrigger::ShowButton(bool shown) {
  if (engine::GameObject* shownButton = button.Get()) shownButton->SetActive(shown);
}

}  // namespace game
