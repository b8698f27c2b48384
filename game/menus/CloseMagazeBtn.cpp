/*
 * Hides the referenced panel when the button is clicked; an unset reference does nothing.
 */
#include "game/menus/CloseMagazeBtn.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace game {

void CloseMagazeBtn::Fields(engine::FieldVisitor& v) { v("magaz", magaz); }

void CloseMagazeBtn::ClickBtn() {
  if (engine::GameObject* panel = magaz.Get()) panel->SetActive(false);
}

}  // namespace game
