/*
 * Registers two console commands, each of which checks its argument count, looks up what it needs
 * when it runs, and returns one line of text or throws ConsoleError.
 */
#include "engine/render/RenderCommands.h"

#include <cstdio>

#include "engine/core/Console.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void RegisterRenderCommands() {
  Console::Register("render stats", "", [](const ConsoleArgs& a) {
    a.Expect(0, "render stats");
    // Looked up on each call, so the command may be registered before a RenderSystem exists.
    const RenderSystem* render = Runtime::Current().FindSystem<RenderSystem>();
    if (render == nullptr) throw ConsoleError("nothing is rendered in headless mode");
    const RenderStats& s = render->stats();
    char line[160];
    std::snprintf(line, sizeof line, "draw calls %d, batches %d, instances %d, particles %d, glyphs %d, cameras %d",
                  s.drawCalls, s.batches, s.instances, s.particles, s.glyphs, s.cameras);
    return std::string(line);
  });
  Console::Register("camera ray", "X Y", [](const ConsoleArgs& a) {
    a.Expect(2, "camera ray X Y");
    const float x = a.Float(0, "X"), y = a.Float(1, "Y");
    const Camera* camera = Camera::main();
    if (camera == nullptr) throw ConsoleError("no main camera");
    const Ray ray = camera->ScreenPointToRay({x, y, 0.0f});
    // Coordinates can be long in fixed notation; snprintf cuts the line at the buffer's size
    // instead of writing past it.
    char line[160];
    std::snprintf(line, sizeof line, "origin %.3f %.3f %.3f direction %.3f %.3f %.3f", ray.origin.x, ray.origin.y,
                  ray.origin.z, ray.direction.x, ray.direction.y, ray.direction.z);
    return std::string(line);
  });
}

}  // namespace engine
