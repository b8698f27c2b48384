#pragma once

#include <string>
#include <vector>

namespace game {

// Local notifications that bring the player back to the game. Only an
// Android device schedules them; everywhere else a PushNotification does
// nothing and reports nothing sent.
class PushNotification {
public:
  std::vector<std::string> strings;

  PushNotification(std::vector<std::string> notstrings, int timeIntervalSeconds);

  bool getSend() const;
  std::string currentMessage() const;
};

}  // namespace game
