#pragma once

namespace engine {

// What the last rendered frame cost (the debug overlay and the benchmark).
struct RenderStats {
  int drawCalls = 0;
  int batches = 0;
  int instances = 0;  // mesh renderers drawn, shadow pass not counted
  int particles = 0;
  int glyphs = 0;
  int cameras = 0;
};

}  // namespace engine
