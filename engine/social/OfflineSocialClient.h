#pragma once

#include "engine/social/SocialClient.h"

namespace engine {

// The client of a game without a social network: never logged in; a login
// shows the offline notice and every request fails with the offline error,
// each in the next frame like a real answer.
class OfflineSocialClient final : public SocialClient {
public:
  static constexpr const char* kMessage = "the social network is not available offline";

  static SocialError OfflineError();

  bool IsLoggedIn() const override { return false; }
  void Login() override;
  void Logout() override {}
  std::string TokenUserId() const override { return {}; }
  double TokenSecondsLeft() const override { return 0.0; }
  void Call(SocialRequest request) override;
  void DownloadImage(const std::string& address, ImageHandler onComplete, std::any callerData) override;
};

}  // namespace engine
