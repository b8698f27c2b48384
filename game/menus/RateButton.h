#pragma once

#include "engine/ui/ButtonClickHandler.h"

namespace game {

// Asks the player whether he likes the game; a yes opens the game's store
// page, where he can rate it.
class RateButton : public engine::ButtonClickHandler {
public:
  // The dialog's answers. They need no button: the dialog may outlive it.
  static void Accept();
  static void Discard() {}

protected:
  void OnButtonClick() override;
};

}  // namespace game
