#include "game/meta/AchivkaAutoOff.h"

#include "engine/core/GameObject.h"

namespace game {

// OnEnable also runs when the object first appears, so the first showing
// is covered too; a re-show restarts the wait.
void AchivkaAutoOff::OnEnable() {
  CancelInvoke("Hide");
  Invoke(
      "Hide", [this] { gameObject().SetActive(false); }, 2.0f);
}

}  // namespace game
