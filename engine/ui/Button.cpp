#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData& /*event*/) {
  if (AcceptsPointer()) onClick.Raise();
}

}  // namespace engine
