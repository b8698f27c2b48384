// A player's settings files from outside: the same bytes read as the
// display settings and as the key bindings, then used as the game does.

#include <filesystem>

#include "engine/core/Resources.h"
#include "engine/desktop/DisplaySettings.h"
#include "engine/desktop/InputBindings.h"
#include "engine/desktop/SettingsFile.h"
#include "engine/platform/Input.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Setup();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::WriteInput("display.json", data, size);
  fuzz::WriteInput("input.json", data, size);
  const std::filesystem::path userDir = engine::Resources::Root() / "fuzz";

  engine::DisplaySettings display;
  engine::SettingsFile::Load("settings/display", userDir, display);
  display.Sanitise();
  (void)display.MinimumFrameSeconds();

  engine::InputBindings bindings;
  engine::SettingsFile::Load("settings/input", userDir, bindings);
  engine::InputSystem input;
  bindings.ApplyTo(input);
  return 0;
}
