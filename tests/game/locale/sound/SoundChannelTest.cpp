/*
 * Plays constant clips on the effects and music channels and checks how the static volume, stop
 * and pause calls reach the audio sources beside the channel components. Results are read in three
 * places: the source's own volume and play state, the level that comes out of the mix, and the
 * channel's list of registered components. The channels are shared by the whole process, so the
 * tests rely on the fixture putting both volumes back to 1. A destroyed component or a newly
 * started clip is checked after a step, once the engine has run a frame.
 */
#include "game/locale/sound/SoundPlayer.h"
#include "tests/game/locale/sound/SoundTestSupport.h"

namespace {

using game::MMusic;
using game::MSound;
using soundtest::SoundTest;

TEST_F(SoundTest, MixedLevelFollowsTheEffectsChannelVolume) {
  engine::AudioSource* source = ChannelSource<MSound>("Shot");
  // Silence comes before 0.8, so a channel that could not come back from zero would fail here.
  for (float v : {1.0f, 0.5f, 0.2f, 0.0f, 0.8f}) {
    MSound::SetVolume(v);
    Step();
    EXPECT_FLOAT_EQ(source->volume(), v);
    // The clip holds a steady 0.5, so the mean is 0.5 times the volume: 0.1 at 0.2. The rms of a
    // steady signal equals its level, which is why both checks expect the same number.
    EXPECT_NEAR(MeanLevels().first, 0.5f * v, 1e-6f) << v;
    EXPECT_NEAR(audio().stats().rms, 0.5f * v, 1e-5f) << v;
  }
}

TEST_F(SoundTest, ChannelVolumesAreClampedAndIgnoreNonNumbers) {
  MSound::SetVolume(3.0f);
  EXPECT_FLOAT_EQ(MSound::volume(), 1.0f);
  MSound::SetVolume(-1.0f);
  EXPECT_FLOAT_EQ(MSound::volume(), 0.0f);
  MMusic::SetVolume(0.4f);
  // NaN fails every ordered comparison, so clamping to a range does not settle it. Starting from
  // 0.4 tells a kept value from a fall back to 0 or 1.
  MMusic::SetVolume(std::nanf(""));
  EXPECT_FLOAT_EQ(MMusic::volume(), 0.4f);
}

TEST_F(SoundTest, ComponentsCreatedLaterStartAtTheChannelVolume) {
  // Both volumes are set before a component exists, and they differ, so a component that read the
  // other channel's volume would fail.
  MMusic::SetVolume(0.3f);
  MSound::SetVolume(0.6f);
  engine::AudioSource* music = ChannelSource<MMusic>("Radio");
  engine::AudioSource* sound = ChannelSource<MSound>("Engine");
  EXPECT_FLOAT_EQ(music->volume(), 0.3f);
  EXPECT_FLOAT_EQ(sound->volume(), 0.6f);
}

TEST_F(SoundTest, OnlyTheFirstMusicOfANameIsRegisteredAndADuplicateLeavingKeepsIt) {
  engine::AudioSource* first = ChannelSource<MMusic>("MMusic");
  engine::AudioSource* second = ChannelSource<MMusic>("MMusic");
  ASSERT_EQ(MMusic::musics().size(), 1u);
  EXPECT_EQ(MMusic::musics().at("MMusic").Get(), first->GetComponent<MMusic>());
  // The music map is keyed by name. The second "MMusic" is not in it, so this call passes it by
  // and its source stays at 1.
  MMusic::SetVolume(0.5f);
  EXPECT_FLOAT_EQ(first->volume(), 0.5f);
  EXPECT_FLOAT_EQ(second->volume(), 1.0f);
  engine::Destroy(&second->gameObject());
  Step();
  // A new value proves that the first is still registered. Had the leaving duplicate erased the
  // entry by name, the first source would still be at 0.5.
  MMusic::SetVolume(0.25f);
  EXPECT_FLOAT_EQ(first->volume(), 0.25f);
  engine::Destroy(&first->gameObject());
  Step();
  EXPECT_TRUE(MMusic::musics().empty());
}

TEST_F(SoundTest, DestroyedSoundsLeaveTheChannel) {
  engine::AudioSource* a = ChannelSource<MSound>("A");
  ChannelSource<MSound>("B");
  EXPECT_EQ(MSound::sounds().size(), 2u);
  engine::Destroy(&a->gameObject());
  Step();
  EXPECT_EQ(MSound::sounds().size(), 1u);
}

TEST_F(SoundTest, StopByNameStopsTheFirstOfThatNameOnly) {
  engine::AudioSource* first = ChannelSource<MSound>("Siren");
  engine::AudioSource* second = ChannelSource<MSound>("Siren");
  engine::AudioSource* other = ChannelSource<MSound>("Fire");
  MSound::stop("Siren");
  EXPECT_FALSE(first->isPlaying());
  EXPECT_TRUE(second->isPlaying());
  // Sounds of one name are both registered, unlike music: this call still finds the second
  // "Siren".
  MSound::stopAll();
  EXPECT_FALSE(second->isPlaying());
  EXPECT_FALSE(other->isPlaying());
  other->GetComponent<MSound>()->play();
  EXPECT_TRUE(other->isPlaying());

  engine::AudioSource* radio = ChannelSource<MMusic>("Radio");
  engine::AudioSource* tv = ChannelSource<MMusic>("TV");
  MMusic::Stop("Radio");
  EXPECT_FALSE(radio->isPlaying());
  EXPECT_TRUE(tv->isPlaying());
  MMusic::StopAll();
  EXPECT_FALSE(tv->isPlaying());
  tv->GetComponent<MMusic>()->Play();
  EXPECT_TRUE(tv->isPlaying());
}

TEST_F(SoundTest, PauseAllPausesOnlyWhatPlaysAndResumeAllPlaysItOnAfterAVolumeChange) {
  engine::AudioSource* running = ChannelSource<MSound>("Engine");
  engine::AudioSource* quiet = ChannelSource<MSound>("Door");
  // Stopped before the pause, so it must neither enter the resume list nor start when the others
  // go on.
  quiet->Stop();
  Step(10);
  const float at = running->time();
  MSound::pauseAll();
  EXPECT_FALSE(running->isPlaying());
  EXPECT_EQ(MSound::soundsResume().size(), 1u);
  // The settings panel of a pause menu changes the volume meanwhile.
  MSound::SetVolume(0.5f);
  Step(10);
  MSound::resumeAll();
  EXPECT_TRUE(running->isPlaying());
  EXPECT_FLOAT_EQ(running->time(), at);  // on from where it was
  EXPECT_FALSE(quiet->isPlaying());
  EXPECT_TRUE(MSound::soundsResume().empty());
  Step();
  // The clip's 0.5 at the new volume 0.5 gives 0.25, so the change made during the pause holds
  // after resuming, and the stopped sound adds nothing.
  EXPECT_NEAR(MeanLevels().first, 0.25f, 1e-6f);
}

TEST_F(SoundTest, SoundPlayerPlaysAtTheEffectsVolumeAndAtPointsAtFullVolume) {
  auto* go = engine::GameObject::Create("SoundPlayer");
  go->AddComponent<engine::AudioSource>();
  auto* player = go->AddComponent<game::SoundPlayer>();
  ASSERT_EQ(game::SoundPlayer::Instance(), player);
  Step();
  const auto clip = audiotest::ConstantClip(0.5f, 1.0f);
  MSound::SetVolume(0.5f);
  const struct {
    const char* how;
    std::function<void()> play;
    float level;
  } cases[] = {
      {"Play", [&] { player->Play(clip); }, 0.25f},
      {"Play with volume", [&] { player->Play(clip, 0.5f); }, 0.125f},
      {"PlayAtPoint",
       [&] {
         player->PlayAtPoint(clip, {3, 0, 0});
       },
       0.5f},
      {"PlayAtPoint with volume",
       [&] {
         player->PlayAtPoint(clip, 0.5f, {3, 0, 0});
       },
       0.125f},
  };
  for (const auto& c : cases) {
    c.play();
    Step();
    EXPECT_NEAR(MeanLevels().first, c.level, 1e-6f) << c.how;
    player->au->Stop();
    // The clip lasts a second and the case took one frame, so a source left playing would add its
    // level to the next case.
    for (engine::AudioSource* s : engine::FindObjectsOfType<engine::AudioSource>()) s->Stop();
    Step(2);
  }
}

TEST_F(SoundTest, SoundPlayersOwnClipDoesNotPlayByItself) {
  auto* go = engine::GameObject::Create("SoundPlayer");
  auto* source = go->AddComponent<engine::AudioSource>();
  source->SetClip(audiotest::ConstantClip(0.5f, 1.0f));
  // The source already plays when the player joins it, so the silence after the step is the
  // player's doing.
  source->Play();
  go->AddComponent<game::SoundPlayer>();
  Step();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FALSE(source->playOnAwake());
}

}  // namespace
