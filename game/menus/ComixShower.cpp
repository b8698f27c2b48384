/*
 * Activates the referenced comic object when the scene starts, or does nothing if none is set.
 */
#include "game/menus/ComixShower.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace game {

void ComixShower::Fields(engine::FieldVisitor& v) { v("comix", comix); }

void ComixShower::ShowComix() {
  if (engine::GameObject* root = comix.Get()) root->SetActive(true);
}

}  // namespace game
