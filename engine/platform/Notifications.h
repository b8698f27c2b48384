#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// Local notifications the device shows while the game is closed (a phone's
// notification shade). The process has one service; the default is the
// desktop one, which has nowhere to show them.
class Notifications {
public:
  virtual ~Notifications() = default;

  // Schedules `texts`, one every `intervalSeconds`.
  virtual void Send(const std::vector<std::string>& texts, int intervalSeconds) = 0;
  // Whether the scheduled notifications went out.
  virtual bool IsSent() = 0;
  // The text of the notification shown last; empty when none was.
  virtual std::string CurrentMessage() = 0;

  static Notifications& Current();
  // None puts the desktop service back.
  static void Install(std::unique_ptr<Notifications> service);
};

}  // namespace engine
