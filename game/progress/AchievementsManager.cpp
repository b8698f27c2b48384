#include "game/progress/AchievementsManager.h"

#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/platform/KeyValueStore.h"
#include "game/progress/DataFileError.h"
#include "game/progress/LevelCurve.h"
#include "game/progress/XmlParse.h"

namespace game {
namespace {

engine::KeyValueStore& Store() { return engine::KeyValueStore::Instance(); }

}  // namespace

void AchievementsManager::LoadAchievements() {
  if (loadAttempted_) return;
  loadAttempted_ = true;
  std::optional<std::string> failure;
  try {
    achs = XmlParse(achXmlPath).Load<std::vector<Achievement>>();
  } catch (const DataFileError& e) {
    failure = e.what();
  }
  try {
    levelsInfo = XmlParse(levelsXmlPath).Load<PlayerLevelsInfo>();
  } catch (const DataFileError& e) {
    if (!failure) failure = e.what();
  }
  ComputeLevels();
  if (failure) {
    loadError_ = *failure;
    throw DataFileError(*failure);
  }
}

void AchievementsManager::EnsureLoaded() {
  if (loadAttempted_) return;
  try {
    LoadAchievements();
  } catch (const DataFileError& e) {
    engine::Log::Error(e.what());
  }
}

void AchievementsManager::Unload() {
  achs.clear();
  PlayerLevels.fill(0);
  levelsInfo = PlayerLevelsInfo();
  loadAttempted_ = false;
  loadError_.clear();
}

void AchievementsManager::ComputeLevels() {
  const PlayerLevelsInfo& c = levelsInfo;
  for (int i = 0; i < kLevelCount; ++i) {
    PlayerLevels[static_cast<std::size_t>(i)] =
        LevelCurve(c.levelAMod, c.levelBMod, c.levelCMod, i, c.levelZMod, c.levelPow);
  }
}

int AchievementsManager::CurrentXP() { return Store().GetInt("PlayerXP", 0); }
void AchievementsManager::SetCurrentXP(int value) { Store().SetInt("PlayerXP", value); }
int AchievementsManager::CurrentGold() { return Store().GetInt("PlayerGold", 0); }
void AchievementsManager::SetCurrentGold(int value) { Store().SetInt("PlayerGold", value); }
int AchievementsManager::CurrentLvl() { return std::clamp(Store().GetInt("PlayerLevel", 0), 0, kLastLevel); }
void AchievementsManager::SetCurrentLvl(int value) { Store().SetInt("PlayerLevel", std::clamp(value, 0, kLastLevel)); }

int AchievementsManager::XPToNextLevel() {
  EnsureLoaded();
  const int level = CurrentLvl();
  return PlayerLevels[static_cast<std::size_t>(level < kLastLevel ? level + 1 : level)];
}

int AchievementsManager::CurrentXPFloor() {
  EnsureLoaded();
  const int level = CurrentLvl();
  return level <= 0 ? 0 : PlayerLevels[static_cast<std::size_t>(level)];
}

void AchievementsManager::AddXP(int count) {
  // A stored level past the table (99 or more) takes no more XP; CurrentLvl
  // reads it clamped to the last level, so the check reads the store.
  if (Store().GetInt("PlayerLevel", 0) >= kLevelCount) return;
  EnsureLoaded();
  // XP and the levels it reaches are one save: a run killed between the two
  // writes would keep the XP of a level it never reached. Level-up handlers
  // write inside the same batch, so their rewards come with the level too.
  engine::KeyValueStore::WriteBatch batch(Store());
  SetCurrentXP(engine::SaturatingAdd(CurrentXP(), count));
  if (CurrentXP() < XPToNextLevel()) return;
  // Every pass re-reads the store: a level-up handler may have added XP
  // (and levelled up) itself.
  while (true) {
    if (CurrentLvl() < kLastLevel) {
      SetCurrentLvl(CurrentLvl() + 1);
      OnLevelUp.Raise(CurrentLvl());
      if (CurrentLvl() < kLastLevel && CurrentXP() >= XPToNextLevel()) continue;
      if (CurrentLvl() < kLastLevel) return;
    }
    // The last level: XP stops at its threshold.
    if (CurrentXP() > XPToNextLevel()) SetCurrentXP(XPToNextLevel());
    return;
  }
}

void AchievementsManager::AddGold(int count) { SetCurrentGold(engine::SaturatingAdd(CurrentGold(), count)); }

void AchievementsManager::RemoveGold(int count) {
  const int gold = CurrentGold();
  if (gold >= count) SetCurrentGold(engine::SaturatingAdd(gold, -count));
}

void AchievementsManager::AddProgress(const std::string& id, int count) {
  Achievement* found = GetAchievementByID(id);
  if (!found) {
    engine::Log::Warning("Achievement with given id not found.");
    return;
  }
  if (found->Unlocked()) return;
  // The step that unlocks and the XP it pays are saved together.
  engine::KeyValueStore::WriteBatch batch(Store());
  found->SetCurrentProgress(engine::SaturatingAdd(found->CurrentProgress(), count));
  if (!found->Unlocked()) return;
  // Copied first: a handler may reload or edit the table under us.
  const Achievement unlocked = *found;
  OnUnlock.Raise(unlocked);
  AddXP(unlocked.RewardedXP());
}

Achievement* AchievementsManager::GetAchievementByID(const std::string& id) {
  EnsureLoaded();
  const auto it = std::find_if(achs.begin(), achs.end(), [&](const Achievement& a) { return a.id == id; });
  return it == achs.end() ? nullptr : &*it;
}

void AchievementsManager::AddAchievement() { achs.emplace_back(); }

void AchievementsManager::DeleteAchievement(const Achievement& achievement) {
  std::erase_if(achs, [&](const Achievement& a) { return &a == &achievement; });
}

void AchievementsManager::Save() {
  XmlParse(achXmlPath).Save(achs);
  XmlParse(levelsXmlPath).Save(levelsInfo);
}

}  // namespace game
