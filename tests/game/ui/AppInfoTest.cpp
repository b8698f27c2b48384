/*
 * Checks the game's settings against the two places they come from. Player values live in the
 * key-value store, with defaults while it is empty, and the other fields come from a content
 * record that Reload reads again. Pausing acts on the engine's time scale. Instance is fetched
 * anew after each Reload.
 */
#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/platform/KeyValueStore.h"
#include "game/progress/AppInfo.h"
#include "tests/game/ui/WindowsFixture.h"

namespace {

using game::AppInfo;
using windowstest::WindowsTest;

TEST_F(WindowsTest, StoredValuesReadTheirDefaultsAndWriteThroughAtOnce) {
  AppInfo& info = AppInfo::Instance();
  EXPECT_EQ(info.PlayerName(), "新玩家");
  EXPECT_EQ(info.Rating(), 0);
  EXPECT_EQ(info.MusicVolume(), 1.0f);
  EXPECT_EQ(info.SoundVolume(), 1.0f);

  info.SetPlayerName("Rex");
  info.SetRating(4);
  info.SetMusicVolume(0.25f);
  info.SetSoundVolume(0.5f);
  engine::KeyValueStore& store = engine::KeyValueStore::Instance();
  // Read from the store itself, so a value held only in AppInfo would fail.
  EXPECT_EQ(store.GetString("AppPlayerName"), "Rex");
  EXPECT_EQ(store.GetInt("AppRating"), 4);
  EXPECT_EQ(store.GetFloat("AppMusicVolume"), 0.25f);
  EXPECT_EQ(store.GetFloat("AppSoundVolume"), 0.5f);
  AppInfo::Reload();
  EXPECT_EQ(AppInfo::Instance().PlayerName(), "Rex") << "the name lives in the store, not the record";
}

TEST_F(WindowsTest, PauseStopsAndRestartsGameTime) {
  AppInfo& info = AppInfo::Instance();
  info.SetPause(true);
  EXPECT_TRUE(info.Pause());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  info.SetPause(false);
  EXPECT_FALSE(info.Pause());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(WindowsTest, WithoutASettingsRecordTheDefaultsHold) {
  engine::Resources::SetRoot("/nonexistent-content");
  AppInfo::Reload();
  const AppInfo& info = AppInfo::Instance();
  // The root is restored once Reload has run without a record, so the second Reload below finds
  // the content again and leaves the shared settings filled.
  engine::Resources::SetRoot(HEROCITY_CONTENT_DIR);
  EXPECT_FALSE(info.FacebookPublicUrl.empty());
  EXPECT_TRUE(info.AndroidAppUrl.empty());
  EXPECT_TRUE(info.AccountUrl().empty());
  EXPECT_FALSE(info.proVersion);
  EXPECT_EQ(info.DefaultLanguage, AppInfo::LANGUAGE::None);
  AppInfo::Reload();
  EXPECT_EQ(AppInfo::Instance().AppUrl(), AppInfo::Instance().AndroidAppUrl);
  EXPECT_FALSE(AppInfo::Instance().AppUrl().empty()) << "the shipped record is read";
}

}  // namespace
