#pragma once

#include <string>

#include "engine/ui/Sprite.h"

namespace engine {
class SocialClient;
}

namespace game {

// The social network's settings, read from the resource "VkIntegration":
// the groups, the invitation, the default invitee and which client the
// game talks through. Every id is a setting, none is built in.
class VkIntegration {
public:
  std::string IdGroupPlatform;
  std::string IdGroupGame;
  // Localization key of the invitation text.
  std::string TextInvite = "VK_invite_text";
  // Placeholder photo (the cards use their own `noPhoto`).
  engine::Sprite DefaultPhoto;
  // A group's page is this prefix followed by the group's id.
  std::string GroupUrlPrefix = "https://vk.com/club";
  // Invited by `Invite()` without a friend.
  std::string DefaultInvitee;
  // Asked for by the test component `vkcontroller`.
  std::string TestUserId;
  // "offline" (the default) or "http".
  std::string client = "offline";
  std::string apiUrl = "https://api.vk.com/method";
  std::string authorizeUrl = "https://oauth.vk.com/authorize";
  std::string redirectUrl = "https://oauth.vk.com/blank.html";
  std::string appId;
  std::string apiVersion = "5.131";
  int connectTimeoutMs = 5000;
  int timeoutMs = 10000;

  template <class V>
  void Fields(V& v) {
    v("IdGroupPlatform", IdGroupPlatform);
    v("IdGroupGame", IdGroupGame);
    v("TextInvite", TextInvite);
    v("DefaultPhoto", DefaultPhoto);
    v("GroupUrlPrefix", GroupUrlPrefix);
    v("DefaultInvitee", DefaultInvitee);
    v("TestUserId", TestUserId);
    v("client", client);
    v("apiUrl", apiUrl);
    v("authorizeUrl", authorizeUrl);
    v("redirectUrl", redirectUrl);
    v("appId", appId);
    v("apiVersion", apiVersion);
    v("connectTimeoutMs", connectTimeoutMs);
    v("timeoutMs", timeoutMs);
  }

  // Read on first use; an empty record (the defaults) when missing.
  static VkIntegration& Instance();
  static void Reload();
};

// The client the game talks through: the one installed, else the one the
// record names (offline when it names none or an unknown one).
engine::SocialClient& VkClient();

// Ids go into addresses and queries: only digits are taken.
bool IsNumericId(const std::string& id);

}  // namespace game
