/*
 * Checks that a store which cannot save leads to one on-screen notice per run, and that a saving
 * store leads to none. The in-memory store plays the first part and a file in a temporary folder
 * the second.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/platform/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/ui/SaveNotice.h"
#include "game/ui/UINotification.h"
#include "tests/game/ui/WindowsFixture.h"

namespace {

using engine::KeyValueStore;
using game::SaveNotice;
using windowstest::WindowsTest;

class SaveNoticeTest : public WindowsTest {
protected:
  // What has been shown is remembered in static state, so it is cleared before and after each
  // test; otherwise the first notice would suppress those of later tests.
  SaveNoticeTest() { SaveNotice::Reset(); }
  ~SaveNoticeTest() override { SaveNotice::Reset(); }
};

TEST_F(SaveNoticeTest, AStoreThatDoesNotSaveIsToldOnScreenOncePerRun) {
  const std::unique_ptr<KeyValueStore> memory = KeyValueStore::CreateInMemory();
  engine::Ref<game::UINotification> notice = SaveNotice::ShowIfNotSaving(*memory);
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->message->text(), SaveNotice::kMessage);
  EXPECT_EQ(SaveNotice::ShowIfNotSaving(*memory), nullptr);  // once, not at every check
  // Converts the show time to frames at 60 per second, with two more as a margin.
  Step(static_cast<int>(SaveNotice::kShowSeconds * 60.0f) + 2);
  EXPECT_FALSE(notice) << "closes by itself";
  EXPECT_EQ(SaveNotice::ShowIfNotSaving(*memory), nullptr);
}

TEST_F(SaveNoticeTest, AStoreThatSavesShowsNothing) {
  char pattern[] = "/tmp/herocity-notice-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::filesystem::path dir = pattern;
  {
    const std::unique_ptr<KeyValueStore> file = KeyValueStore::OpenFile(dir / "test.db");
    ASSERT_TRUE(file->IsSaving());
    EXPECT_EQ(SaveNotice::ShowIfNotSaving(*file), nullptr);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
