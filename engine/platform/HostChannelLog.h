#pragma once

#include <vector>

#include "engine/platform/HostChannel.h"

namespace engine {

// A host that only writes each message to the log: the desktop build's way
// to watch what a phone host would be told. Calls can be queued by hand
// (the console), and are delivered like a real host's.
class HostChannelLog final : public HostChannel {
public:
  bool present() const override { return true; }
  void Send(std::string_view message) override;
  void Poll(std::vector<HostCall>& out) override;
  std::string Describe() const override { return "log host"; }

  void Queue(HostCall call) { queued_.push_back(std::move(call)); }
  // Every message sent so far, in order.
  const std::vector<std::string>& sent() const { return sent_; }

private:
  std::vector<std::string> sent_;
  std::vector<HostCall> queued_;
};

}  // namespace engine
