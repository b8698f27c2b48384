#pragma once

#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/platform/HostChannel.h"

namespace engine {

// Delivers the host's calls on the main thread between frames, at the start
// of each frame right after input, to the receivers on the named object.
class HostCallDelivery final : public EngineSystem {
public:
  int Order() const override { return -900; }
  void OnFrameStart() override;

  // Delivers one call now. False, with a warning, when no active object of
  // that name exists or none of its receivers has the method.
  static bool Deliver(const HostCall& call);

private:
  std::vector<HostCall> calls_;
};

}  // namespace engine
