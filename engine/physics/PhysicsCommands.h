#pragma once

namespace engine {

// Console commands `phys stats` and `raycast X Y Z DX DY DZ LEN`.
void RegisterPhysicsCommands();

}  // namespace engine
