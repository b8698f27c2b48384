/*
 * Listens to the button on its own object and looks up the current cut-scene at each click.
 */
#include "game/jobs/CatSceneBreakBatton.h"

#include "engine/ui/Button.h"
#include "game/jobs/CatSceneLife.h"

namespace game {

void CatSceneBreakBatton::Start() {
  if (auto* button = GetComponent<engine::Button>()) {
    click_ = button->onClick.Subscribe([] {
      if (CatSceneLife* scene = CatSceneLife::inst()) scene->Stop();
    });
  }
}

}  // namespace game
