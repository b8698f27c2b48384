#pragma once

namespace game {

// What the revive offer asks of the player's profile. Nothing in the game
// sets RewardedVideoShowed: it stays false for the run.
struct UserProfile {
  static inline bool RewardedVideoShowed = false;
};

}  // namespace game
