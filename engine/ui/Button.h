#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// Raises onClick when the pointer is pressed and released over it.
class Button final : public Selectable {
public:
  Event<> onClick;

  void OnPointerClick(const PointerEventData& event) override;
};

}  // namespace engine
