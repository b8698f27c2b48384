#pragma once

namespace game {

// The level-curve parameters of "xml/levels". Only the level* values enter
// the level table; the gold values and levelExpA are carried in the file.
struct PlayerLevelsInfo {
  static constexpr const char* kXmlName = "PlayerLevelsInfo";

  int levelAMod = 100;
  int levelBMod = 500;
  int levelCMod = 0;
  int levelZMod = 0;
  int levelPow = 2;
  int goldAMod = 10;
  int goldBMod = 50;
  int goldCMod = 0;
  int goldZMod = 0;
  int goldPow = 2;
  int levelExpA = 0;

  template <class V>
  void Fields(V& v) {
    v("levelAMod", levelAMod);
    v("levelBMod", levelBMod);
    v("levelCMod", levelCMod);
    v("levelZMod", levelZMod);
    v("levelPow", levelPow);
    v("goldAMod", goldAMod);
    v("goldBMod", goldBMod);
    v("goldCMod", goldCMod);
    v("goldZMod", goldZMod);
    v("goldPow", goldPow);
    v("levelExpA", levelExpA);
  }
};

}  // namespace game
