/*
 * Keeps three things in step for the sound and the music channel: the saved setting, the live
 * volume, and the slider and pictures on screen. Control events arrive through subscriptions made
 * in Bind and cancelled in OnDisable. Each handler saves the new value, applies it to the channel
 * and then refreshes the pictures, which read the live volume and so must come last.
 */
#include "game/locale/sound/SoundSettings.h"

#include "engine/core/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/locale/sound/MMusic.h"
#include "game/locale/sound/MSound.h"
#include "game/progress/AppInfo.h"

namespace game {
namespace {

void Show(const engine::Ref<engine::GameObject>& picture, bool shown) {
  if (engine::GameObject* go = picture.Get()) go->SetActive(shown);
}

// Skips the change event, which would otherwise run the slider handler and save the same value
// again.
void ShowOnSlider(const engine::Ref<engine::Slider>& slider, float value) {
  if (engine::Slider* s = slider.Get()) s->SetValueWithoutNotify(value);
}

}  // namespace

void SoundSettings::Fields(engine::FieldVisitor& v) {
  v("musicVolume", musicVolume);
  v("soundVolume", soundVolume);
  v("soundOn", soundOn);
  v("soundOff", soundOff);
  v("musicOn", musicOn);
  v("musicOff", musicOff);
  v("soundButton", soundButton);
  v("musicButton", musicButton);
}

void SoundSettings::OnEnable() { Bind(); }

// Also run on the first frame, for fields set in code after creation.
void SoundSettings::Bind() {
  if (engine::Slider* s = soundVolume.Get()) {
    soundSliderChanged_ = s->onValueChanged.Subscribe([this](float) { SoundSlider_OnUpdate(); });
  }
  if (engine::Slider* s = musicVolume.Get()) {
    musicSliderChanged_ = s->onValueChanged.Subscribe([this](float) { MusicSlider_OnUpdate(); });
  }
  if (engine::Button* b = soundButton.Get()) soundClicked_ = b->onClick.Subscribe([this] { Sound(); });
  if (engine::Button* b = musicButton.Get()) musicClicked_ = b->onClick.Subscribe([this] { Music(); });
}

void SoundSettings::OnDisable() {
  soundSliderChanged_.Cancel();
  musicSliderChanged_.Cancel();
  soundClicked_.Cancel();
  musicClicked_.Cancel();
}

void SoundSettings::Start() {
  // Rebinding stores the new subscriptions in the same four members, so OnDisable still finds them
  // there.
  Bind();
  Init();
}

// The saved values go to the live channels first, because the sliders and pictures are then filled
// from those channels.
void SoundSettings::Init() {
  MSound::SetVolume(AppInfo::Instance().SoundVolume());
  MMusic::SetVolume(AppInfo::Instance().MusicVolume());
  ShowOnSlider(soundVolume, MSound::volume());
  ShowOnSlider(musicVolume, MMusic::volume());
  RefreshPictures();
}

void SoundSettings::Sound() {
  // The level before muting is not remembered: 0.3 toggles to 0, and the next toggle gives 1.
  const float v = MSound::volume() == 0.0f ? 1.0f : 0.0f;
  AppInfo::Instance().SetSoundVolume(v);
  MSound::SetVolume(v);
  ShowOnSlider(soundVolume, v);
  RefreshPictures();
}

void SoundSettings::Music() {
  const float v = MMusic::volume() == 0.0f ? 1.0f : 0.0f;
  AppInfo::Instance().SetMusicVolume(v);
  MMusic::SetVolume(v);
  ShowOnSlider(musicVolume, v);
  RefreshPictures();
}

void SoundSettings::SoundSlider_OnUpdate() {
  engine::Slider* s = soundVolume.Get();
  if (s == nullptr) return;
  AppInfo::Instance().SetSoundVolume(s->value());
  MSound::SetVolume(s->value());
  RefreshPictures();
}

void SoundSettings::MusicSlider_OnUpdate() {
  engine::Slider* s = musicVolume.Get();
  if (s == nullptr) return;
  AppInfo::Instance().SetMusicVolume(s->value());
  MMusic::SetVolume(s->value());
  RefreshPictures();
}

// Exactly 0 counts as off, so a slider at 0.01 still shows the on picture.
void SoundSettings::RefreshPictures() {
  Show(soundOn, MSound::volume() > 0.0f);
  Show(soundOff, MSound::volume() == 0.0f);
  Show(musicOn, MMusic::volume() > 0.0f);
  Show(musicOff, MMusic::volume() == 0.0f);
}

}  // namespace game
