#pragma once

#include "engine/platform/Notifications.h"

namespace engine {

// A desktop has no notification shade for a closed game: nothing is
// scheduled, and a debug line says what was asked.
class DesktopNotifications final : public Notifications {
public:
  void Send(const std::vector<std::string>& texts, int intervalSeconds) override;
  bool IsSent() override;
  std::string CurrentMessage() override;
};

}  // namespace engine
