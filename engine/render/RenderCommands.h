#pragma once

namespace engine {

// Console commands of the renderer: `render stats` (what the last frame
// drew) and `camera ray X Y` (the main camera's picking ray through a
// screen point, which works headless too).
void RegisterRenderCommands();

}  // namespace engine
