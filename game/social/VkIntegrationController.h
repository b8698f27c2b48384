#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/social/SocialTypes.h"

namespace engine {
class SocialClient;
}

namespace game {

// Drives the VK window: logs in and out, fetches the player and four
// friends onto their cards, invites friends and joins the groups.
class VkIntegrationController : public engine::Component {
public:
  using LogedInHandler = std::function<void()>;

  std::vector<engine::SocialUser> friends;
  std::vector<engine::SocialUser> currentUser;
  LogedInHandler LoggedInHandlerBase;

  // The client, its settings and its downloader: the shared client.
  static engine::SocialClient& vkapi();

  void Start() override;

  bool IsUserLoggedIn() const;
  void startWorkingWithVk();
  void Login(LogedInHandler handler);
  void LogOut();
  void GetUserInfo();
  void Get4FriendsDataFromVk();
  void JoinGroup();
  void JoinPlatformGroup();
  void JoinGroupById(const std::string& idGroup);
  void Invite();
  void Invite(const std::string& idFriend);
  void Back();

  void OnGetUserInfo(const engine::SocialResponse& request);
  void OnGet4FriendsCompleted(const engine::SocialResponse& request);
  void onJoinGroup(const engine::SocialResponse& request);
  void OnInvite(const engine::SocialResponse& request);

private:
  void JoinWithDialog(const char* textKey, const std::string& idGroup);
  void Send(std::string methodAndQuery, void (VkIntegrationController::*answer)(const engine::SocialResponse&));

  engine::Subscription loggedIn_;
  bool started_ = false;
};

}  // namespace game
