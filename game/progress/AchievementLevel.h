#pragma once

#include <string>

namespace game {

// One step of a MANUAL repeated achievement: its cumulative target and what
// reaching and claiming it pays.
struct AchievementLevel {
  static constexpr const char* kXmlName = "AchievementLevel";

  int progress = 0;
  int gold = 0;
  int xp = 0;

  template <class V>
  void Fields(V& v) {
    v("progress", progress);
    v("gold", gold);
    v("xp", xp);
  }
  // A negative target is reached before the player does anything: the step
  // would be unlocked, and its reward claimable, the moment it loads.
  template <class Reader>
  void Validate(const Reader& reader) const {
    if (progress < 0) reader.Refuse("progress", "'" + std::to_string(progress) + "' is below 0");
  }
};

}  // namespace game
