/*
 * Builds a settings panel in code and checks that the channel volume, the saved value, the slider
 * and the on/off pictures stay in step. A test first saves the volumes it wants, then calls Build,
 * then works the sliders or buttons. Changes are checked right after the call that makes them,
 * with no step between, so the panel has to react within the event itself.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/locale/sound/SoundSettings.h"
#include "tests/game/locale/sound/SoundTestSupport.h"

namespace {

using game::AppInfo;
using game::MMusic;
using game::MSound;

// A settings panel with both sliders, toggle buttons and pictures.
class SoundSettingsTest : public soundtest::SoundTest {
protected:
  // Call it after saving any starting volumes, since the panel takes them over as it starts. The
  // widgets are handed over before the step, so they are in place when the first frame runs.
  void Build() {
    auto* panel = engine::GameObject::Create("Settings");
    const auto child = [&](const char* name) { return engine::GameObject::Create(name, &panel->transform()); };
    soundSlider = child("SoundSlider")->AddComponent<engine::Slider>();
    musicSlider = child("MusicSlider")->AddComponent<engine::Slider>();
    soundButton = child("SoundButton")->AddComponent<engine::Button>();
    musicButton = child("MusicButton")->AddComponent<engine::Button>();
    settings = panel->AddComponent<game::SoundSettings>();
    settings->soundVolume = soundSlider;
    settings->musicVolume = musicSlider;
    settings->soundButton = soundButton;
    settings->musicButton = musicButton;
    settings->soundOn = child("SoundOn");
    settings->soundOff = child("SoundOff");
    settings->musicOn = child("MusicOn");
    settings->musicOff = child("MusicOff");
    Step();
  }
  // Find passes over inactive objects, so a hidden picture comes back as null.
  bool Shown(const char* picture) { return engine::GameObject::Find(picture) != nullptr; }
  // The fallback lies outside the range 0 to 1, so a missing key cannot pass for a saved 0.
  float Saved(const char* key) { return engine::KeyValueStore::Instance().GetFloat(key, -1.0f); }

  // Null until Build has run. The scene's objects own the widgets; the fixture just points at
  // them.
  engine::Slider* soundSlider = nullptr;
  engine::Slider* musicSlider = nullptr;
  engine::Button* soundButton = nullptr;
  engine::Button* musicButton = nullptr;
  game::SoundSettings* settings = nullptr;
};

TEST_F(SoundSettingsTest, InitShowsTheSavedVolumes) {
  AppInfo::Instance().SetSoundVolume(0.4f);
  AppInfo::Instance().SetMusicVolume(0.0f);
  Build();
  EXPECT_FLOAT_EQ(MSound::volume(), 0.4f);
  // A saved 0 must be taken as a real value and not as "nothing saved", which would leave the
  // music at 1.
  EXPECT_FLOAT_EQ(MMusic::volume(), 0.0f);
  EXPECT_FLOAT_EQ(soundSlider->value(), 0.4f);
  EXPECT_FLOAT_EQ(musicSlider->value(), 0.0f);
  EXPECT_TRUE(Shown("SoundOn"));
  EXPECT_FALSE(Shown("SoundOff"));
  EXPECT_FALSE(Shown("MusicOn"));
  EXPECT_TRUE(Shown("MusicOff"));
}

TEST_F(SoundSettingsTest, TogglingOffAndOnRestoresFullVolumeNotTheSliderValue) {
  AppInfo::Instance().SetSoundVolume(0.4f);
  AppInfo::Instance().SetMusicVolume(0.7f);
  Build();
  // Raising the event runs the button's handlers directly, with no pointer or layout involved.
  soundButton->onClick.Raise();
  EXPECT_FLOAT_EQ(MSound::volume(), 0.0f);
  EXPECT_FLOAT_EQ(Saved("AppSoundVolume"), 0.0f);
  EXPECT_FLOAT_EQ(soundSlider->value(), 0.0f);
  EXPECT_TRUE(Shown("SoundOff"));
  EXPECT_FALSE(Shown("SoundOn"));
  soundButton->onClick.Raise();
  // The volume went from 0.4 to 0 and now to 1: the panel does not remember the value from before
  // the mute.
  EXPECT_FLOAT_EQ(MSound::volume(), 1.0f);
  EXPECT_FLOAT_EQ(Saved("AppSoundVolume"), 1.0f);
  EXPECT_FLOAT_EQ(soundSlider->value(), 1.0f);
  EXPECT_TRUE(Shown("SoundOn"));

  // Two clicks take the music from 0.7 through 0 to 1.
  musicButton->onClick.Raise();
  musicButton->onClick.Raise();
  EXPECT_FLOAT_EQ(MMusic::volume(), 1.0f);
  EXPECT_FLOAT_EQ(Saved("AppMusicVolume"), 1.0f);
  EXPECT_FLOAT_EQ(musicSlider->value(), 1.0f);
}

TEST_F(SoundSettingsTest, SliderAtZeroShowsOffAndAtOneHundredthShowsOn) {
  Build();
  struct Case {
    float value;
    bool on;
  };
  // Zero comes up twice, so the pictures have to change in both directions. 0.01 sits just above
  // the limit: any small volume that is not zero counts as on.
  for (const Case& c : {Case{0.0f, false}, Case{0.01f, true}, Case{0.0f, false}, Case{0.5f, true}}) {
    soundSlider->SetValue(c.value);
    musicSlider->SetValue(c.value);
    EXPECT_EQ(Shown("SoundOn"), c.on) << c.value;
    EXPECT_EQ(Shown("SoundOff"), !c.on) << c.value;
    EXPECT_EQ(Shown("MusicOn"), c.on) << c.value;
    EXPECT_EQ(Shown("MusicOff"), !c.on) << c.value;
    EXPECT_FLOAT_EQ(MSound::volume(), c.value);
    EXPECT_FLOAT_EQ(MMusic::volume(), c.value);
    EXPECT_FLOAT_EQ(Saved("AppSoundVolume"), c.value);
    EXPECT_FLOAT_EQ(Saved("AppMusicVolume"), c.value);
    EXPECT_FLOAT_EQ(soundSlider->value(), c.value);  // the slider keeps its value
  }
}

TEST_F(SoundSettingsTest, AClosedPanelNoLongerFollowsItsSliders) {
  Build();
  // The sliders are children of the panel and keep taking values, but the panel must not pass them
  // on. No volume was saved, so the channel stays at 1.
  settings->gameObject().SetActive(false);
  soundSlider->SetValue(0.3f);
  EXPECT_FLOAT_EQ(MSound::volume(), 1.0f);
}

}  // namespace
