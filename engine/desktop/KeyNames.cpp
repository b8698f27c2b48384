/*
 * Translates SDL scancodes and controller buttons into the fixed key names the input layer uses.
 * Keyboard names sit in a table indexed by scancode, built on the first lookup and only read after
 * that. Controller buttons are few, so they are searched in a short list of pairs instead. Both
 * lookups answer an unknown code with an empty view, and the views they return point at string
 * literals, so callers may keep them.
 */
#include "engine/desktop/KeyNames.h"

#include <SDL.h>

#include <array>
#include <iterator>
#include <string_view>
#include <utility>

namespace engine {
namespace {

// Views into literals: the table builds no strings, so it allocates nothing
// and leaves GCC's -Wrestrict no string concatenation to misjudge.
struct Table {
  // Value-initialised to empty views, so a scancode that the constructor does not fill reads as
  // "no name".
  std::array<std::string_view, SDL_NUM_SCANCODES> names{};
  Table() {
    static constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // Relies on SDL numbering A to Z without gaps: i = 2 puts "C" at SDL_SCANCODE_C.
    for (std::size_t i = 0; i < kLetters.size(); ++i) names[SDL_SCANCODE_A + i] = kLetters.substr(i, 1);
    // SDL lists the digit row as 1 ... 9, 0.
    static constexpr std::string_view kDigits = "1234567890";
    // Here i = 9 lands on SDL_SCANCODE_0 with "0"; starting the string with 0 would shift each
    // digit by one key.
    for (std::size_t i = 0; i < kDigits.size(); ++i) names[SDL_SCANCODE_1 + i] = kDigits.substr(i, 1);
    static constexpr std::string_view kFunctionKeys[] = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                                         "F7", "F8", "F9", "F10", "F11", "F12"};
    // F1 to F12 are consecutive in SDL. F13 and up are numbered elsewhere and stay unnamed.
    for (std::size_t i = 0; i < std::size(kFunctionKeys); ++i) names[SDL_SCANCODE_F1 + i] = kFunctionKeys[i];
    // The keypad's digits run 1 ... 9, 0 as well.
    static constexpr std::string_view kKeypadDigits[] = {"Keypad1", "Keypad2", "Keypad3", "Keypad4", "Keypad5",
                                                         "Keypad6", "Keypad7", "Keypad8", "Keypad9", "Keypad0"};
    for (std::size_t i = 0; i < std::size(kKeypadDigits); ++i) names[SDL_SCANCODE_KP_1 + i] = kKeypadDigits[i];
    // Keys whose codes follow no useful run, so each is paired with its name and the order here is
    // free.
    static constexpr std::pair<SDL_Scancode, std::string_view> kNamed[] = {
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
    // None of these codes falls in the runs above, so no earlier name is overwritten. If a code
    // were listed twice, the later entry would win.
    for (const auto& [code, name] : kNamed) names[code] = name;
  }
};

}  // namespace

std::string_view KeyNameForScancode(int scancode) {
  // A function-local static is built once, on the first call, even if several threads arrive
  // together.
  static const Table table;
  // Must come before the cast: -1 would turn into a huge index, and the array's operator[] checks
  // no bounds.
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
  // Buttons outside the list, such as SDL_CONTROLLER_BUTTON_INVALID (-1), end up here.
  return {};
}

}  // namespace engine
