/*
 * A click sets the panel to the opposite of its own active flag; without a panel it does nothing.
 */
#include "game/menus/MagazBtn.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace game {

void MagazBtn::Fields(engine::FieldVisitor& v) { v("magaz", magaz); }

void MagazBtn::OnClick() {
  if (engine::GameObject* panel = magaz.Get()) panel->SetActive(!magaz->activeSelf());
}

}  // namespace game
