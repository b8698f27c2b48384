#pragma once

namespace engine {

// input AXIS VALUE, hold BUTTON, release BUTTON, press BUTTON, key NAME.
void RegisterInputCommands();

}  // namespace engine
