/*
 * Keeps SDL's text input in step with the UI's focus and forwards typed text; active_ holds the
 * last state, so SDL is called only when that state changes.
 */
#include "engine/desktop/TextEntry.h"

#include <SDL.h>

#include "engine/ui/UiSystem.h"

namespace engine {

TextEntry::TextEntry() { SDL_StopTextInput(); }

bool TextEntry::Handle(const SDL_Event& event, UiSystem& ui) {
  if (event.type != SDL_TEXTINPUT) return false;
  ui.SubmitText(event.text.text);
  return true;
}

void TextEntry::BeginFrame(const UiSystem& ui) {
  const bool wanted = ui.focusedField() != nullptr;
  if (wanted == active_) return;
  if (wanted) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
  active_ = wanted;
}

}  // namespace engine
