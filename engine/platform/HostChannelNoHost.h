#pragma once

#include "engine/platform/HostChannel.h"

namespace engine {

// No host around the game: messages are dropped without notice and nothing
// ever calls back.
class HostChannelNoHost final : public HostChannel {
public:
  bool present() const override { return false; }
  void Send(std::string_view /*message*/) override {}
  void Poll(std::vector<HostCall>& /*out*/) override {}
  std::string Describe() const override { return "no host"; }
};

}  // namespace engine
