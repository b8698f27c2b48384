#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

// Shows or hides one of a menu's panels; a panel that was never set or is
// gone is passed over.
inline void ShowPanel(const engine::Ref<engine::GameObject>& panel, bool shown) {
  if (engine::GameObject* go = panel.Get(); go != nullptr && go->activeSelf() != shown) go->SetActive(shown);
}

}  // namespace game
