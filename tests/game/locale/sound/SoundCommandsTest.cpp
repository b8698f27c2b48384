/*
 * Runs sound and music console commands as text lines and checks the reply together with its
 * effect on the sources, the mixer and the saved values. The fixture registers the commands once
 * per process, and gives each test an empty store in memory and both channels at full volume.
 */
#include "engine/core/Console.h"
#include "engine/platform/StoreCommands.h"
#include "tests/game/locale/sound/SoundTestSupport.h"

namespace {

using engine::Console;
using soundtest::SoundTest;

TEST_F(SoundTest, VolumeCommandsSetTheChannelAndSaveIt) {
  engine::AudioSource* sound = ChannelSource<game::MSound>("Shot");
  engine::AudioSource* music = ChannelSource<game::MMusic>("MMusic");
  // Setting a volume answers with the same words as asking for it. The two channels get different
  // values, so a command that reached the wrong one would show.
  EXPECT_EQ(Console::Execute("sound volume 0.5"), "sound volume 0.5");
  EXPECT_EQ(Console::Execute("music volume 0.25"), "music volume 0.25");
  EXPECT_FLOAT_EQ(sound->volume(), 0.5f);
  EXPECT_FLOAT_EQ(music->volume(), 0.25f);
  EXPECT_FLOAT_EQ(engine::KeyValueStore::Instance().GetFloat("AppSoundVolume"), 0.5f);
  EXPECT_FLOAT_EQ(engine::KeyValueStore::Instance().GetFloat("AppMusicVolume"), 0.25f);
  EXPECT_EQ(Console::Execute("sound volume"), "sound volume 0.5");
  // The fixture registers the sound commands, not those of the store, so "kv" is added here to
  // read the saved value by a second route.
  engine::RegisterStoreCommands();
  EXPECT_EQ(Console::Execute("kv get AppSoundVolume"), "0.5");
}

TEST_F(SoundTest, VolumeCommandsRefuseValuesOutsideTheRange) {
  // Above the range, below it, not a number, not numeric text, and one argument too many.
  for (const char* line :
       {"sound volume 1.5", "sound volume -0.1", "music volume nan", "music volume loud", "sound volume 0.5 0.5"}) {
    // Searching backwards from position 0 can match at the start alone, so this tests the prefix
    // and leaves the rest of the message open.
    EXPECT_EQ(Console::Execute(line).rfind("error: ", 0), 0u) << line;
  }
  EXPECT_FLOAT_EQ(game::MSound::volume(), 1.0f);
  EXPECT_FLOAT_EQ(game::MMusic::volume(), 1.0f);
  // The fixture sets both volumes after opening the store, so a missing key also shows that
  // SetVolume by itself saves nothing.
  EXPECT_FALSE(engine::KeyValueStore::Instance().HasKey("AppSoundVolume"));
}

TEST_F(SoundTest, SoundPlayPlaysAClipAtTheEffectsVolumeAndStatsReportIt) {
  game::MSound::SetVolume(0.5f);
  EXPECT_EQ(Console::Execute("sound play sounds/explosion"), "playing sounds/explosion (2.4 s)");
  Step();
  EXPECT_EQ(audio().stats().sourcesPlaying, 1);
  const std::string stats = Console::Execute("audio stats");
  EXPECT_NE(stats.find("audio silent 44100 Hz: sources playing 1, voices 1, last frame level rms "), std::string::npos)
      << stats;
  EXPECT_GT(audio().stats().peak, 0.05f);
  EXPECT_LE(audio().stats().peak, 0.5f);  // the clip peaks at 0.97, at half volume
  EXPECT_EQ(Console::Execute("sound play sounds/no_such_sound"),
            "error: sound play: no audio clip 'sounds/no_such_sound'");
  EXPECT_EQ(Console::Execute("sound play ../../etc/passwd").rfind("error: ", 0), 0u);
}

// The game's own sounds answer to their bare names as well as their paths.
TEST_F(SoundTest, SoundPlayTakesABareClipNameOrItsPath) {
  struct Case {
    const char* given;
    const char* played;
  };
  for (const Case c : {Case{"punch1", "sounds/punch1"}, Case{"sounds/punch1", "sounds/punch1"},
                       Case{"coins", "sounds/coins"}, Case{"sounds/ui_click", "sounds/ui_click"}}) {
    // The reply carries the full path even for a bare name. The comparison ends at the bracket, so
    // the clip's length is not fixed here.
    EXPECT_EQ(
        Console::Execute(std::string("sound play ") + c.given).rfind("playing " + std::string(c.played) + " (", 0), 0u)
        << c.given;
  }
  // The error repeats the name as it was typed, without the folder that was tried.
  EXPECT_EQ(Console::Execute("sound play no_such_sound"), "error: sound play: no audio clip 'no_such_sound'");
}

}  // namespace
