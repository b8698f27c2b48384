/*
 * Labels the player's own card and sends the sample invitation to the card's user, logging the
 * answer or passing an error to the client's notice.
 */
#include "game/social/UserManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/social/SocialClient.h"
#include "game/social/VkIntegration.h"

namespace game {

void UserManager::Start() { ShowPlaceholderLabel("VK_you"); }

void UserManager::Invite() {
  if (!_friend) return;
  // The answer may come after the card is gone; the reference then gives null and the answer is
  // dropped.
  const engine::Ref<UserManager> self = this;
  VkClient().Call({"apps.sendRequest?user_id=" + std::to_string(_friend->id) +
                       "&text=hello_from_vk_plugin2&type=invite&name=sayhello",
                   [self](const engine::SocialResponse& r) {
                     if (UserManager* card = self.Get()) card->OnAppSendRequest(r);
                   }});
}

void UserManager::OnAppSendRequest(const engine::SocialResponse& r) {
  if (r.error) {
    VkClient().ShowErrorNotice(*r.error);
    return;
  }
  engine::Log::Info(r.text);
}

}  // namespace game
