/*
 * Subscribes to the Button's click on enable and cancels on disable; without a Button nothing is
 * subscribed.
 */
#include "engine/ui/ButtonClickHandler.h"

#include "engine/ui/Button.h"

namespace engine {

void ButtonClickHandler::OnEnable() {
  if (auto* button = GetComponent<Button>()) click_ = button->onClick.Subscribe([this] { OnButtonClick(); });
}

void ButtonClickHandler::OnDisable() { click_.Cancel(); }

}  // namespace engine
