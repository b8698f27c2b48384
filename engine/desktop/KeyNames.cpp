#include "engine/desktop/KeyNames.h"

#include <SDL.h>

#include <array>
#include <string>

namespace engine {
namespace {

struct Table {
  std::array<std::string, SDL_NUM_SCANCODES> names;
  Table() {
    for (int i = 0; i < 26; ++i) names[SDL_SCANCODE_A + i] = std::string(1, static_cast<char>('A' + i));
    names[SDL_SCANCODE_0] = "0";
    for (int i = 0; i < 9; ++i) names[SDL_SCANCODE_1 + i] = std::string(1, static_cast<char>('1' + i));
    for (int i = 0; i < 12; ++i) names[SDL_SCANCODE_F1 + i] = "F" + std::to_string(i + 1);
    names[SDL_SCANCODE_KP_0] = "Keypad0";
    for (int i = 0; i < 9; ++i) names[SDL_SCANCODE_KP_1 + i] = "Keypad" + std::to_string(i + 1);
    const std::pair<SDL_Scancode, const char*> named[] = {
        {SDL_SCANCODE_SPACE, "Space"},
        {SDL_SCANCODE_ESCAPE, "Escape"},
        {SDL_SCANCODE_RETURN, "Return"},
        {SDL_SCANCODE_KP_ENTER, "KeypadEnter"},
        {SDL_SCANCODE_TAB, "Tab"},
        {SDL_SCANCODE_BACKSPACE, "Backspace"},
        {SDL_SCANCODE_LCTRL, "LeftCtrl"},
        {SDL_SCANCODE_RCTRL, "RightCtrl"},
        {SDL_SCANCODE_LSHIFT, "LeftShift"},
        {SDL_SCANCODE_RSHIFT, "RightShift"},
        {SDL_SCANCODE_LALT, "LeftAlt"},
        {SDL_SCANCODE_RALT, "RightAlt"},
        {SDL_SCANCODE_LEFT, "Left"},
        {SDL_SCANCODE_RIGHT, "Right"},
        {SDL_SCANCODE_UP, "Up"},
        {SDL_SCANCODE_DOWN, "Down"},
        {SDL_SCANCODE_INSERT, "Insert"},
        {SDL_SCANCODE_DELETE, "Delete"},
        {SDL_SCANCODE_HOME, "Home"},
        {SDL_SCANCODE_END, "End"},
        {SDL_SCANCODE_PAGEUP, "PageUp"},
        {SDL_SCANCODE_PAGEDOWN, "PageDown"},
        {SDL_SCANCODE_MINUS, "Minus"},
        {SDL_SCANCODE_EQUALS, "Equals"},
        {SDL_SCANCODE_COMMA, "Comma"},
        {SDL_SCANCODE_PERIOD, "Period"},
        {SDL_SCANCODE_SLASH, "Slash"},
        {SDL_SCANCODE_SEMICOLON, "Semicolon"},
        {SDL_SCANCODE_APOSTROPHE, "Quote"},
        {SDL_SCANCODE_LEFTBRACKET, "LeftBracket"},
        {SDL_SCANCODE_RIGHTBRACKET, "RightBracket"},
        {SDL_SCANCODE_BACKSLASH, "Backslash"},
        {SDL_SCANCODE_GRAVE, "BackQuote"},
        {SDL_SCANCODE_CAPSLOCK, "CapsLock"},
        {SDL_SCANCODE_PAUSE, "Pause"},
    };
    for (const auto& [code, name] : named) names[code] = name;
  }
};

}  // namespace

std::string_view KeyNameForScancode(int scancode) {
  static const Table table;
  if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return {};
  return table.names[static_cast<std::size_t>(scancode)];
}

std::string_view GamepadButtonName(int button) {
  static constexpr std::pair<int, std::string_view> kNames[] = {
      {SDL_CONTROLLER_BUTTON_A, "GamepadA"},
      {SDL_CONTROLLER_BUTTON_B, "GamepadB"},
      {SDL_CONTROLLER_BUTTON_X, "GamepadX"},
      {SDL_CONTROLLER_BUTTON_Y, "GamepadY"},
      {SDL_CONTROLLER_BUTTON_BACK, "GamepadBack"},
      {SDL_CONTROLLER_BUTTON_START, "GamepadStart"},
      {SDL_CONTROLLER_BUTTON_LEFTSTICK, "GamepadLeftStick"},
      {SDL_CONTROLLER_BUTTON_RIGHTSTICK, "GamepadRightStick"},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "GamepadLeftShoulder"},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "GamepadRightShoulder"},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, "GamepadDpadUp"},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "GamepadDpadDown"},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "GamepadDpadLeft"},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "GamepadDpadRight"},
  };
  for (const auto& [b, name] : kNames) {
    if (b == button) return name;
  }
  return {};
}

}  // namespace engine
