#pragma once

#include <string>
#include <string_view>

namespace engine {
class FieldVisitor;
}

namespace game {

// The level settings record ("LevelsManager") and the front of the level
// loader: how many levels there are, which one runs, which are unlocked and
// how many stars each earned (the last two in the store).
class LevelsManager {
public:
  bool oneSceneForAllLevels = false;
  int levelsCount = 1;
  bool useStars = false;
  // The level index of the running or last loaded level, from 0.
  static inline int currentLevel = 0;

  void Fields(engine::FieldVisitor& v);

  // A missing record is one level without stars.
  static LevelsManager& Instance();
  static void Reload();

  static bool HasLevels() { return Instance().levelsCount > 1; }
  static int LevelsCount() { return Instance().levelsCount; }
  static bool UseStars() { return Instance().useStars; }
  static int CurrentLevel() { return currentLevel; }

  // The scene of level `levelID`: "Level1" for all of them when one scene
  // serves every level, else "Level" + (levelID + 1).
  static std::string SceneOf(int levelID);
  // Both load in the background through the scene's LevelLoader (or at
  // once when the scene has none).
  static void LoadGameLevel(int levelID);
  static void LoadLevel(std::string_view sceneName);

  static void SetStatus(int levelID, bool unlocked);
  // Level 0 is always unlocked.
  static bool GetStatus(int levelID);
  static void SetProgress(int levelID, int progress);
  static int GetProgress(int levelID);
};

}  // namespace game
