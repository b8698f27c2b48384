#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Resources.h"
#include "engine/platform/Input.h"
#include "game/locale/sound/MusicGenerator.h"
#include "tests/game/locale/sound/SoundTestSupport.h"

namespace {

using game::MusicGenerator;

class MusicGeneratorTest : public soundtest::SoundTest {
protected:
  MusicGeneratorTest() {
    generator = engine::GameObject::Create("MMusic")->AddComponent<MusicGenerator>();
    generator->action = {"sounds/MusicMixer:Action"};
    generator->no_action = {"sounds/MusicMixer:NoAction"};
    mixer = generator->action.mixer();
  }
  float Param(const char* name) {
    float v = 1000.0f;
    EXPECT_TRUE(mixer->GetFloat(name, v)) << name;
    return v;
  }
  float Action() { return Param(MusicGenerator::kActionVolume); }
  float Calm() { return Param(MusicGenerator::kNoActionVolume); }
  void PressSpace() {
    runtime_.System<engine::InputSystem>().PressKey("Space");
    Step();
  }

  MusicGenerator* generator = nullptr;
  engine::AudioMixer* mixer = nullptr;
};

// 60 frames a second, 8 dB a second: one frame moves a layer by 2/15 dB.
constexpr float kStep = 80.0f * 0.1f / 60.0f;

TEST_F(MusicGeneratorTest, TheCalmLayerRisesFromSilenceOverTenSecondsWhileActionStaysSilent) {
  ASSERT_NE(mixer, nullptr);
  Step();  // first frame: both silenced, then the first raise
  EXPECT_NEAR(Calm(), -80.0f + kStep, 1e-3f);
  EXPECT_FLOAT_EQ(Action(), -80.0f);
  Step(299);  // 5 s
  EXPECT_NEAR(Calm(), -40.0f, 0.01f);
  EXPECT_FLOAT_EQ(Action(), -80.0f);
  Step(300);  // 10 s: at full, by at most one step past it
  EXPECT_GE(Calm(), -kStep);
  EXPECT_LT(Calm(), kStep);
  Step(120);
  const float top = Calm();
  EXPECT_GE(top, 0.0f);
  EXPECT_LT(top, kStep);
  EXPECT_FLOAT_EQ(Action(), -80.0f);
}

TEST_F(MusicGeneratorTest, SwitchingLayersRaisesTheNewOneFirstAndOnlyThenFadesTheOld) {
  engine::DeveloperMode::Set(true);
  Step(660);  // the calm layer is up
  const float calm = Calm();
  ASSERT_GE(calm, 0.0f);
  PressSpace();
  EXPECT_FLOAT_EQ(generator->cur_temp, 1.0f);
  Step(300);  // half-way up: the calm layer waits at full
  EXPECT_NEAR(Action(), -40.0f, 0.2f);
  EXPECT_FLOAT_EQ(Calm(), calm);
  Step(340);  // full after 600 frames; the calm layer has faded for 40
  EXPECT_GE(Action(), 0.0f);
  EXPECT_NEAR(Calm(), calm - 40.0f * kStep, 2.0f * kStep);
  Step(700);
  EXPECT_LE(Calm(), -80.0f);
  EXPECT_GT(Calm(), -80.0f - kStep);
  PressSpace();
  EXPECT_FLOAT_EQ(generator->cur_temp, 0.0f);
  Step();
  EXPECT_GT(Calm(), -80.0f);  // back: the calm layer rises again first
}

TEST_F(MusicGeneratorTest, SpaceSwitchesNothingOutsideDeveloperModeAndSetOnlyStoresTheTarget) {
  PressSpace();
  EXPECT_FLOAT_EQ(generator->cur_temp, 0.0f);
  generator->Set(0.9f);
  EXPECT_FLOAT_EQ(generator->target_temp, 0.9f);
  EXPECT_FLOAT_EQ(generator->cur_temp, 0.0f);
  Step(60);
  EXPECT_FLOAT_EQ(Action(), -80.0f);
}

TEST_F(MusicGeneratorTest, TheLayersAreHeardThroughTheirMixerGroups) {
  const auto layer = [&](const char* name, const char* group) {
    engine::AudioSource* s = Playing(audiotest::ConstantClip(0.5f, 30.0f), true, name);
    s->SetOutput({std::string("sounds/MusicMixer:") + group});
    return s;
  };
  layer("Calm", "NoAction");
  layer("Action", "Action");
  Step();
  EXPECT_LT(audio().stats().peak, 0.001f);  // both start silent
  Step(659);
  EXPECT_NEAR(MeanLevels().first, 0.5f, 0.01f);  // the calm layer alone, at full
}

using MusicLayersTest = soundtest::SoundTest;

// The music object scenes place: "MMusic" with the calm layer and the
// generator, its child with the action layer, both on the music channel.
TEST_F(MusicLayersTest, TheMusicTemplateFadesItsCalmLayerIn) {
  engine::RegisterAudioComponents();
  game::RegisterSoundComponents();
  engine::GameObject* prototype = engine::Resources::LoadTemplate("sounds/Music");
  ASSERT_NE(prototype, nullptr);
  game::MMusic::SetVolume(0.5f);
  engine::GameObject* music = engine::Instantiate(*prototype);
  EXPECT_EQ(engine::GameObject::Find("MMusic"), music);
  EXPECT_EQ(game::MMusic::musics().count("MMusic"), 1u);
  EXPECT_EQ(game::MMusic::musics().count("MMusicAction"), 1u);
  Step();
  EXPECT_EQ(audio().stats().sourcesPlaying, 2);
  EXPECT_LT(audio().stats().peak, 0.001f);
  Step(660);
  const float calm = audio().stats().rms;
  EXPECT_GT(calm, 0.02f);
  game::MMusic::SetVolume(0.25f);
  Step();
  EXPECT_NEAR(audio().stats().rms, calm / 2, calm * 0.2f);
}

}  // namespace
