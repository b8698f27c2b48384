/*
 * Keeps and logs each sent text, and hands every queued call over once, in the order they were
 * queued.
 */
#include "engine/platform/HostChannelLog.h"

#include "engine/core/Log.h"

namespace engine {

void HostChannelLog::Send(std::string_view message) {
  sent_.emplace_back(message);
  Log::Info("[Host] invoke " + std::string(message));
}

void HostChannelLog::Poll(std::vector<HostCall>& out) {
  for (HostCall& call : queued_) out.push_back(std::move(call));
  queued_.clear();
}

}  // namespace engine
