#pragma once

#include <memory>

#include "engine/platform/HostChannel.h"
#include "engine/platform/HostChannelLog.h"
#include "tests/engine/core/TestSupport.h"

namespace hostbridgetest {

// A fresh runtime with the log host installed, so a test reads exactly what
// the game told its host.
class HostBridgeTest : public coretest::RuntimeTest {
protected:
  HostBridgeTest() {
    auto channel = std::make_unique<engine::HostChannelLog>();
    host_ = channel.get();
    engine::HostChannel::Install(std::move(channel));
  }
  ~HostBridgeTest() override { engine::HostChannel::Install(nullptr); }

  const std::vector<std::string>& Sent() const { return host_->sent(); }

  engine::HostChannelLog* host_;
};

}  // namespace hostbridgetest
