#pragma once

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
};

}  // namespace game
