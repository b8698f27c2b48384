#pragma once

union SDL_Event;

namespace engine {

class UiSystem;

// Typed text for the UI's input fields. The window takes text input only
// while a field has focus, so a phone shows its keyboard then and the
// game's own keys type nothing otherwise; each piece of typed text goes to
// the focused field. Backspace and Return reach the field as keys through
// the input layer.
class TextEntry {
public:
  // Starts with text input off: SDL turns it on by itself on the desktop.
  TextEntry();
  // True when the event was typed text (handed to the focused field).
  bool Handle(const SDL_Event& event, UiSystem& ui);
  // Once per frame: text input on while a field has focus, off otherwise.
  void BeginFrame(const UiSystem& ui);
  bool active() const { return active_; }

private:
  bool active_ = false;
};

}  // namespace engine
