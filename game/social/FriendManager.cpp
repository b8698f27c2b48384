/*
 * Labels a friend's card at start and hands its friend's id, as decimal text, to the controller
 * found among the card's parents.
 */
#include "game/social/FriendManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/social/VkIntegrationController.h"

namespace game {

void FriendManager::Start() { ShowPlaceholderLabel("VK_friend"); }

void FriendManager::Invite() {
  VkIntegrationController* controller = GetComponentInParent<VkIntegrationController>();
  if (controller == nullptr || !_friend) return;
  controller->Invite(std::to_string(_friend->id));
}

}  // namespace game
