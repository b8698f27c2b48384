#pragma once

#include "game/social/VkUserCard.h"

namespace game {

// One friend's card in the VK window.
class FriendManager : public VkUserCard {
public:
  void Start() override;
  // Invites the card's friend through the window's controller.
  void Invite();
};

}  // namespace game
