#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// Raises onClick when the pointer is pressed and released over it.
class Button final : public Selectable {
public:
  Event<> onClick;

  // Raised for the click of every button, before the button's own handlers
  // (which may destroy it): for what answers any press, such as a sound.
  static Event<>& AnyClick();

  void OnPointerClick(const PointerEventData& event) override;
};

}  // namespace engine
