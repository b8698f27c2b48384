/*
 * Lets the console drive the game's input by hand. The handlers look up the current runtime's
 * InputSystem at the moment they run and write raw state there, so the game sees the change once
 * the next frame start latches it. Axis and button names the system does not know end in a
 * ConsoleError before any state is touched.
 */
#include "engine/platform/InputCommands.h"

#include "engine/core/Console.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Input.h"

namespace engine {
namespace {

InputSystem& Sys() { return Runtime::Current().System<InputSystem>(); }

// Shared by hold, release and press, so all three refuse an unknown name in the same way.
const std::string& KnownButton(const ConsoleArgs& a, std::string_view usage) {
  a.Expect(1, usage);
  const std::string& name = a.Word(0, "BUTTON");
  if (!Sys().IsKnownButton(name)) throw ConsoleError("unknown button '" + name + "'");
  return name;
}

}  // namespace

void RegisterInputCommands() {
  Console::Register("input", "AXIS VALUE", [](const ConsoleArgs& a) {
    a.Expect(2, "input AXIS VALUE");
    const std::string& axis = a.Word(0, "AXIS");
    if (!Sys().IsKnownAxis(axis)) throw ConsoleError("unknown axis '" + axis + "'");
    const float v = a.Float(1, "VALUE");
    // Both ends are allowed: -1 and 1 pass, 1.5 is refused before SetAxis is reached.
    if (v < -1.0f || v > 1.0f) throw ConsoleError("VALUE must be between -1 and 1");
    Sys().SetAxis(axis, v);
    return "axis " + axis + " " + a.words[1];
  });
  Console::Register("hold", "BUTTON", [](const ConsoleArgs& a) {
    const std::string& b = KnownButton(a, "hold BUTTON");
    Sys().SetButton(b, true);
    return "holding " + b;
  });
  Console::Register("release", "BUTTON", [](const ConsoleArgs& a) {
    const std::string& b = KnownButton(a, "release BUTTON");
    Sys().SetButton(b, false);
    return "released " + b;
  });
  Console::Register("press", "BUTTON", [](const ConsoleArgs& a) {
    const std::string& b = KnownButton(a, "press BUTTON");
    Sys().PressButton(b);
    return "pressed " + b;
  });
  Console::Register("key", "NAME", [](const ConsoleArgs& a) {
    a.Expect(1, "key NAME");
    std::string key = a.Word(0, "NAME");
    // Console key names are case-insensitive for letters: "escape" is "Escape".
    if (!key.empty()) key[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
    // Only the first character was raised: "space" becomes "Space" and "f1" becomes "F1", the rest
    // goes on as typed.
    Sys().PressKey(key);
    return "key " + key;
  });
}

}  // namespace engine
