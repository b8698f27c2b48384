#pragma once

#include "engine/core/EngineSystem.h"

namespace engine {

class SocialClient;

// Runs the social clients' completions at the start of each frame, so the
// frame's Update already sees the answers that arrived since the last one.
class SocialDelivery : public EngineSystem {
public:
  void OnFrameStart() override;

  // The clients alive now (main thread only).
  static void Track(SocialClient& client);
  static void Untrack(SocialClient& client);
};

}  // namespace engine
