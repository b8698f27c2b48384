#pragma once

#include "game/social/VkUserCard.h"

namespace game {

// The logged-in player's own card.
class UserManager : public VkUserCard {
public:
  void Start() override;
  // Sends the network's sample invitation to the card's user.
  void Invite();
  void OnAppSendRequest(const engine::SocialResponse& r);
};

}  // namespace game
