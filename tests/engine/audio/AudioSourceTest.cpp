/*
 * Plays clips through audio sources into the silent backend and checks the mixed samples, the
 * statistics and the playback state. Most clips hold one constant value, so the expected level is
 * simply that value times the gains on its way through source, distance and mixer group. A test
 * sets up its sources, calls Step to mix whole frames, then reads MeanLevels, which covers the
 * last frame alone. The remaining tests cover mixer definitions, clips loaded from content and
 * fields set from it.
 */
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SilentAudioBackend.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace {

using audiotest::AudioTest;
using audiotest::ConstantClip;
using audiotest::kFrame;

TEST_F(AudioTest, SilentBackendMixesExactlyTheFrameTimeAndItsFraction) {
  engine::SilentAudioBackend backend(44100);
  std::size_t total = 0;
  // Each call asks for 44100 / 60 = 735 frames, so 600 calls make 441,000. Dropping the fraction
  // left over by a call would make the total drift from real time.
  for (int i = 0; i < 600; ++i) total += backend.FramesWanted(kFrame);
  EXPECT_EQ(total, 441000u);  // 10 s, the fractions carried over
  EXPECT_EQ(backend.FramesWanted(0.0), 0u);
  EXPECT_EQ(backend.FramesWanted(-1.0), 0u);
}

TEST_F(AudioTest, MixedLevelFollowsTheSourceVolume) {
  engine::AudioSource* source = Playing(ConstantClip(0.5f, 2.0f), true);
  const float volumes[] = {1.0f, 0.5f, 0.25f, 0.0f};
  for (float v : volumes) {
    // A new volume holds for the whole next frame; a ramp from the old one would shift the mean.
    // For a constant signal mean, RMS and peak agree: volume 0.25 gives 0.125 for each.
    source->SetVolume(v);
    Step();
    EXPECT_EQ(audio().stats().frames, 735u);
    const auto [left, right] = MeanLevels();
    EXPECT_NEAR(left, 0.5f * v, 1e-6f) << v;
    EXPECT_NEAR(right, 0.5f * v, 1e-6f) << v;
    EXPECT_NEAR(audio().stats().rms, 0.5f * v, 1e-5f) << v;
    EXPECT_NEAR(audio().stats().peak, 0.5f * v, 1e-6f) << v;
  }
  EXPECT_TRUE(source->isPlaying());  // silent is not stopped
}

TEST_F(AudioTest, SourcesAddUpAndMuteSilencesOnlyItsOwn) {
  engine::AudioSource* a = Playing(ConstantClip(0.25f, 1.0f), true);
  Playing(ConstantClip(0.125f, 1.0f), true);
  Step();
  EXPECT_NEAR(MeanLevels().first, 0.375f, 1e-6f);
  EXPECT_EQ(audio().stats().sourcesPlaying, 2);
  // Mute takes away this source's 0.25 and leaves the other's 0.125.
  a->SetMute(true);
  Step();
  EXPECT_NEAR(MeanLevels().first, 0.125f, 1e-6f);
}

TEST_F(AudioTest, ClipsPlayForTheirLengthAtAnyClipRate) {
  // One second of a 22,050 Hz clip on the 44,100 Hz output.
  engine::AudioSource* source = Playing(ConstantClip(0.5f, 1.0f, 22050));
  // The output rate is twice the clip's, so the cursor moves half a sample per output frame. After
  // 59 steps it is at 59 × 735 / 2 = 21,682.5 of 22,050 samples.
  Step(59);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 59.0f / 60.0f, 1e-3f);
  Step(2);
  EXPECT_FALSE(source->isPlaying());
  // One more step gives a mix made entirely after the clip's end.
  Step();
  EXPECT_FLOAT_EQ(audio().stats().peak, 0.0f);
}

TEST_F(AudioTest, LoopingClipsWrapAround) {
  engine::AudioSource* source = Playing(ConstantClip(0.5f, 0.1f), true);
  // The clip lasts six frames, so 31 frames are five full loops and one frame more. The level of
  // the last frame stays at 0.5.
  Step(31);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_LT(source->time(), 0.1f);
  EXPECT_NEAR(MeanLevels().first, 0.5f, 1e-6f);
  // Turning looping off lets the current pass run to its end. About five frames are left of it, so
  // seven are enough.
  source->SetLoop(false);
  Step(7);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, PauseHoldsThePlaceAndPlayResumesFromIt) {
  engine::AudioSource* source = Playing(ConstantClip(0.5f, 2.0f));
  Step(30);
  source->Pause();
  // Read after Pause, so it is the held place that both the paused steps and the resumed play are
  // measured against.
  const float at = source->time();
  Step(30);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), at);
  EXPECT_FLOAT_EQ(audio().stats().peak, 0.0f);
  source->Play();
  Step();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), at + kFrame, 1e-4f);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  // No step follows this Play, so the time read next is the exact starting point.
  source->Play();
  EXPECT_FLOAT_EQ(source->time(), 0.0f);  // from the start after Stop
}

TEST_F(AudioTest, OneShotsPlayOverTheMainClipAndStopEndsThemAll) {
  engine::AudioSource* source = Playing(ConstantClip(0.25f, 2.0f), true);
  // A one-shot's own volume scales its clip: 0.5 × 0.5 = 0.25. The next one gives no volume and
  // plays at full level, 0.5.
  source->PlayOneShot(ConstantClip(0.5f, 0.5f), 0.5f);
  source->PlayOneShot(ConstantClip(0.5f, 0.05f));
  Step();
  EXPECT_EQ(audio().stats().voices, 3);
  EXPECT_NEAR(MeanLevels().first, 0.25f + 0.25f + 0.5f, 1e-6f);
  // Seven frames have now passed. The 0.05 s one-shot needed three; the 0.5 s one needs 30 and
  // still counts, beside the main clip.
  Step(6);  // the short one is over, its slot free again
  EXPECT_EQ(audio().stats().voices, 2);
  source->Stop();
  Step();
  EXPECT_EQ(audio().stats().voices, 0);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, PlayOnAwakeStartsWhenEnabledAndDisablingStops) {
  auto* go = engine::GameObject::Create("Jukebox");
  // Inactive before the component is added, so that the clip is in place by the time the source is
  // first enabled.
  go->SetActive(false);
  auto* source = go->AddComponent<engine::AudioSource>();
  source->SetClip(ConstantClip(0.5f, 5.0f));
  EXPECT_FALSE(source->isPlaying());
  go->SetActive(true);
  EXPECT_TRUE(source->isPlaying());
  go->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  // The list of sources is checked after a step has run with the source disabled.
  Step();
  EXPECT_TRUE(audio().sources().empty());
  source->Play();  // refused while disabled
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(log_.Contains("cannot play a disabled audio source on 'Jukebox'"));
}

TEST_F(AudioTest, ClipAtPointFadesWithDistanceAndPansToItsSide) {
  auto* ears = engine::GameObject::Create("Ears");
  ears->AddComponent<engine::AudioListener>();
  // 10 m to the listener's right, minimum distance 1: a tenth, right ear only.
  engine::AudioSource* shot = engine::AudioSource::PlayClipAtPoint(ConstantClip(0.5f, 0.5f), {10, 0, 0}, 1.0f);
  ASSERT_NE(shot, nullptr);
  Step();
  const auto [left, right] = MeanLevels();
  EXPECT_NEAR(right, 0.05f, 1e-6f);
  EXPECT_NEAR(left, 0.0f, 1e-6f);
  // Straight ahead at 2 m: half, both ears.
  shot->transform().SetPosition({0, 0, 2});
  // The source is moved while it plays, and the next mix uses its new place: 0.5 / 2 = 0.25. A
  // centred source reaches both ears at that full level.
  Step();
  EXPECT_NEAR(MeanLevels().first, 0.25f, 1e-6f);
  EXPECT_NEAR(MeanLevels().second, 0.25f, 1e-6f);
}

TEST_F(AudioTest, ClipAtPointRemovesItsObjectWhenDone) {
  // With no clip there is nothing to play, and the caller gets null instead of a source.
  EXPECT_EQ(engine::AudioSource::PlayClipAtPoint(nullptr, {}, 1.0f), nullptr);
  engine::AudioSource::PlayClipAtPoint(ConstantClip(0.5f, 0.2f), {1, 2, 3}, 0.5f);
  ASSERT_NE(engine::GameObject::Find("One shot audio"), nullptr);
  // The clip lasts 0.2 s, or 12 frames. After 11 its object must still exist; after 14 it must be
  // gone without the caller destroying it.
  Step(11);
  EXPECT_NE(engine::GameObject::Find("One shot audio"), nullptr);
  Step(3);
  EXPECT_EQ(engine::GameObject::Find("One shot audio"), nullptr);
  Step();
  EXPECT_TRUE(audio().sources().empty());
}

TEST_F(AudioTest, MixerGroupsScaleTheirSourcesThroughExposedParameters) {
  engine::AudioSource* source = Playing(ConstantClip(0.5f, 2.0f), true);
  // The output is named as mixer path, colon, group; mixer() gives the mixer behind that path.
  source->SetOutput({"sounds/MusicMixer:Action"});
  engine::AudioMixer* mixer = source->output().mixer();
  ASSERT_NE(mixer, nullptr);
  Step();
  EXPECT_FLOAT_EQ(audio().stats().peak, 0.0f);  // the action layer starts silent
  // Decibels become gain as 10^(dB / 20), so -20 gives 0.1 and -6.0206 gives 0.5. From -80 down
  // the gain is exactly 0 instead of the tiny value the formula would give.
  const std::pair<float, float> cases[] = {
      {0.0f, 1.0f}, {-6.0206f, 0.5f}, {-20.0f, 0.1f}, {-80.0f, 0.0f}, {-95.0f, 0.0f}};
  for (const auto& [db, gain] : cases) {
    ASSERT_TRUE(mixer->SetFloat("ActionVolume", db));
    Step();
    EXPECT_NEAR(MeanLevels().first, 0.5f * gain, 1e-4f) << db;
  }
  float read = 0.0f;
  EXPECT_TRUE(mixer->GetFloat("ActionVolume", read));
  EXPECT_FLOAT_EQ(read, -95.0f);  // kept as set; only the gain stops at the floor
  // Not-a-number and unknown names are turned down through the return value, so callers can tell
  // that nothing was set or read.
  EXPECT_FALSE(mixer->SetFloat("ActionVolume", std::nanf("")));
  EXPECT_FALSE(mixer->SetFloat("NoSuchVolume", 0.0f));
  EXPECT_FALSE(mixer->GetFloat("NoSuchVolume", read));
}

TEST_F(AudioTest, MixerGainsMultiplyDownTheTree) {
  engine::AudioMixerDefinition def;
  // Each group gives its name, its parent and its level in decibels; an empty parent marks the
  // root. Layer's gain is 0.5 × 1 × 0.5 = 0.25.
  def.groups = {{"Master", "", -6.0206f}, {"Music", "Master", 0.0f}, {"Layer", "Music", -6.0206f}};
  def.exposed = {{"MusicVolume", "Music"}};
  std::string error;
  auto mixer = engine::AudioMixer::Build("m", def, error);
  ASSERT_NE(mixer, nullptr) << error;
  EXPECT_NEAR(mixer->GroupGain(mixer->FindGroup("Layer")), 0.25f, 1e-4f);
  mixer->SetFloat("MusicVolume", -80.0f);
  EXPECT_FLOAT_EQ(mixer->GroupGain(mixer->FindGroup("Layer")), 0.0f);
  // Silencing Music reaches the groups below it but not the one above.
  EXPECT_NEAR(mixer->GroupGain(mixer->FindGroup("Master")), 0.5f, 1e-4f);
}

TEST_F(AudioTest, BrokenMixerDefinitionsAreRefused) {
  using Def = engine::AudioMixerDefinition;
  // In the cycle case both parents exist, so looking up names is not enough: following the parents
  // from either group never reaches a root.
  const std::pair<const char*, Def> cases[] = {
      {"no groups", Def{}},
      {"unnamed group", Def{{{"", "", 0.0f}}, {}}},
      {"duplicate group", Def{{{"A", "", 0.0f}, {"A", "", 0.0f}}, {}}},
      {"unknown parent", Def{{{"A", "Nope", 0.0f}}, {}}},
      {"cycle", Def{{{"A", "B", 0.0f}, {"B", "A", 0.0f}}, {}}},
      {"exposed on no group", Def{{{"A", "", 0.0f}}, {{"AVolume", "Nope"}}}},
      {"exposed twice", Def{{{"A", "", 0.0f}}, {{"AVolume", "A"}, {"AVolume", "A"}}}},
  };
  for (const auto& [what, def] : cases) {
    // A fresh string for each case, so an earlier message cannot satisfy the check below.
    std::string error;
    EXPECT_EQ(engine::AudioMixer::Build("m", def, error), nullptr) << what;
    EXPECT_FALSE(error.empty()) << what;
  }
}

TEST_F(AudioTest, MissingMixersAndGroupsLeaveSourcesUnscaled) {
  engine::AudioSource* source = Playing(ConstantClip(0.5f, 2.0f), true);
  source->SetOutput({"sounds/NoSuchMixer:Action"});
  Step(3);
  // An output that cannot be found leaves the source at full level instead of silencing it.
  EXPECT_NEAR(MeanLevels().first, 0.5f, 1e-6f);
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 1);  // once, not every frame
  source->SetOutput({"sounds/MusicMixer:NoSuchGroup"});
  Step();
  EXPECT_NEAR(MeanLevels().first, 0.5f, 1e-6f);
  EXPECT_TRUE(log_.Contains("audio source on 'Source': no mixer group 'sounds/MusicMixer:NoSuchGroup'"));
}

TEST_F(AudioTest, ClipsLoadFromContentOnceAndMissingOnesLogOnce) {
  const engine::AudioClipPtr coins = engine::AudioClip::Load("sounds/coins");
  ASSERT_NE(coins, nullptr);
  // The same pointer comes back, so sources naming one path share one clip.
  EXPECT_EQ(coins, engine::AudioClip::Load("sounds/coins"));
  EXPECT_EQ(coins->name(), "coins");
  EXPECT_EQ(coins->path(), "sounds/coins");
  EXPECT_EQ(engine::AudioClip::Load("sounds/no_such_clip"), nullptr);
  EXPECT_EQ(engine::AudioClip::Load("sounds/no_such_clip"), nullptr);
  EXPECT_EQ(log_.Texts(engine::LogLevel::Error),
            std::vector<std::string>{"audio clip 'sounds/no_such_clip' not found"});
  // A path that climbs out of the content folder gives null. It comes after the log check, so its
  // own log output is not tested.
  EXPECT_EQ(engine::AudioClip::Load("../outside"), nullptr);
}

TEST_F(AudioTest, SourcesLoadedFromFieldsPlayTheirClip) {
  auto* source = engine::GameObject::Create("Fire")->AddComponent<engine::AudioSource>();
  // As a content file sets it: the path only, resolved on play.
  audiotest::ContentFields set;
  // The visitor changes just the fields listed in its maps; the source's other fields keep their
  // values.
  set.strings = {{"clip", "sounds/fire"}};
  source->Fields(set);
  ASSERT_NE(source->clip(), nullptr);
  EXPECT_EQ(source->clip()->name(), "fire");
  source->Play();
  Step();
  EXPECT_GT(audio().stats().rms, 0.01f);
}

// Whatever a content file holds, the mix stays a number.
TEST_F(AudioTest, FieldsFromContentAreBroughtIntoRange) {
  auto* source = engine::GameObject::Create("Odd")->AddComponent<engine::AudioSource>();
  audiotest::ContentFields odd;
  odd.floats = {{"volume", std::nanf("")},
                {"pitch", 0.0f},
                {"spatialBlend", 7.0f},
                {"minDistance", -1.0f},
                {"maxDistance", -5.0f}};
  // Bad numbers are replaced as the fields are read: a NaN volume becomes 0, a pitch of 0 becomes
  // 0.05 and a blend of 7 becomes 1.
  source->Fields(odd);
  EXPECT_FLOAT_EQ(source->volume(), 0.0f);
  EXPECT_FLOAT_EQ(source->pitch(), 0.05f);
  EXPECT_FLOAT_EQ(source->spatialBlend(), 1.0f);
  EXPECT_GT(source->minDistance(), 0.0f);
  EXPECT_GE(source->maxDistance(), source->minDistance());
  // The blend is now fully spatial, so distance counts. Neither object has been moved, which puts
  // the source right at the listener, where dividing by a distance of 0 would spoil the mix.
  engine::GameObject::Create("Ears")->AddComponent<engine::AudioListener>();
  // The NaN volume was turned into 0, which would keep the mix silent whatever the other fields
  // did.
  source->SetVolume(1.0f);
  source->SetClip(ConstantClip(0.5f, 1.0f));
  source->Play();
  Step();
  EXPECT_TRUE(std::isfinite(audio().stats().rms));
  EXPECT_GT(audio().stats().rms, 0.0f);
}

}  // namespace

namespace audiotest {
namespace {

// The mixer hears the loudest sources up to its budget; the others play
// on silently and come back in step when a louder one stops.
TEST_F(AudioTest, OnlyTheLoudestSourcesAreHeardAndTheQuietOnesKeepTheirPlace) {
  const auto clip = ConstantClip(0.01f, 10.0f);
  std::vector<engine::AudioSource*> loud;
  for (std::size_t i = 0; i < engine::AudioSystem::kMixedSources; ++i) loud.push_back(Playing(clip, true));
  engine::AudioSource* quiet = Playing(clip, true, "Quiet");
  quiet->SetVolume(0.5f);
  Step();
  const float budget = static_cast<float>(engine::AudioSystem::kMixedSources);
  EXPECT_NEAR(MeanLevels().first, 0.01f * budget, 1e-4f) << "the quiet one is not heard";
  // The voice count includes the source left out of the mix, because it is still playing.
  EXPECT_EQ(audio().stats().voices, static_cast<int>(engine::AudioSystem::kMixedSources) + 1);
  // Stopping one loud source frees a place. The mix then holds one full-volume source fewer plus
  // the quiet one at half volume, hence budget - 1 + 0.5 below.
  loud.back()->Stop();
  Step(30);
  EXPECT_NEAR(MeanLevels().first, 0.01f * (budget - 1.0f + 0.5f), 1e-4f) << "heard again once within the budget";
  EXPECT_NEAR(quiet->time(), loud.front()->time(), 1e-3f) << "it kept playing while unheard";
}

}  // namespace
}  // namespace audiotest
