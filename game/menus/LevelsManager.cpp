/*
 * Keeps the level settings in one record loaded on first use, and turns level indices into scene
 * names and store keys. LoadGameLevel() notes the level as current, asks SceneOf() for its scene
 * and passes that to LoadLevel(). Unlock state and stars go to the key-value store under keys that
 * end in the level index.
 */
#include "game/menus/LevelsManager.h"

#include <memory>

#include "engine/core/Fields.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/platform/KeyValueStore.h"
#include "game/menus/LevelLoader.h"

namespace game {
namespace {

std::unique_ptr<LevelsManager>& Slot() {
  static std::unique_ptr<LevelsManager> record;
  return record;
}

engine::KeyValueStore& Store() { return engine::KeyValueStore::Instance(); }

}  // namespace

void LevelsManager::Fields(engine::FieldVisitor& v) {
  v("oneSceneForAllLevels", oneSceneForAllLevels);
  v("levelsCount", levelsCount);
  v("useStars", useStars);
}

LevelsManager& LevelsManager::Instance() {
  std::unique_ptr<LevelsManager>& slot = Slot();
  if (!slot) {
    slot = std::make_unique<LevelsManager>();
    engine::Resources::LoadRecord("LevelsManager", *slot);
  }
  return *slot;
}

// The next Instance() loads the record afresh; a reference kept from an earlier Instance() dangles
// after this.
void LevelsManager::Reload() { Slot().reset(); }

std::string LevelsManager::SceneOf(int levelID) {
  return Instance().oneSceneForAllLevels ? std::string("Level1") : "Level" + std::to_string(levelID + 1);
}

void LevelsManager::LoadGameLevel(int levelID) {
  // Set here and not in LoadLevel(), so a scene loaded by name leaves the current level as it was.
  currentLevel = levelID;
  LoadLevel(SceneOf(levelID));
}

void LevelsManager::LoadLevel(std::string_view sceneName) {
  if (LevelLoader* loader = LevelLoader::Instance()) {
    loader->LoadLevel(sceneName, false);
  } else {
    engine::Runtime::Current().scenes().LoadSceneAsync(sceneName);
  }
}

void LevelsManager::SetStatus(int levelID, bool unlocked) {
  Store().SetString("levelStatus" + std::to_string(levelID), unlocked ? "true" : "false");
}

bool LevelsManager::GetStatus(int levelID) {
  // Level 0 skips the store; for the others a missing key or a text other than "true" means
  // locked.
  return levelID == 0 || Store().GetString("levelStatus" + std::to_string(levelID), "false") == "true";
}

void LevelsManager::SetProgress(int levelID, int progress) {
  Store().SetInt("levelProgress" + std::to_string(levelID), progress);
}

int LevelsManager::GetProgress(int levelID) { return Store().GetInt("levelProgress" + std::to_string(levelID), 0); }

}  // namespace game
