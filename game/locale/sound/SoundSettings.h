#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Slider;
}  // namespace engine

namespace game {

// The settings panel's two volume channels: a slider and an on/off toggle
// each, with an on and an off picture per toggle. The values are saved by
// the application settings.
class SoundSettings final : public engine::Component {
public:
  void Fields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  void Init();
  // Toggles: off when the volume is above 0, else back to full volume.
  void Sound();
  void Music();
  void SoundSlider_OnUpdate();
  void MusicSlider_OnUpdate();

  engine::Ref<engine::Slider> musicVolume;
  engine::Ref<engine::Slider> soundVolume;
  engine::Ref<engine::GameObject> soundOn;
  engine::Ref<engine::GameObject> soundOff;
  engine::Ref<engine::GameObject> musicOn;
  engine::Ref<engine::GameObject> musicOff;
  // The toggle buttons, bound to Sound() and Music().
  engine::Ref<engine::Button> soundButton;
  engine::Ref<engine::Button> musicButton;

private:
  void Bind();
  void RefreshPictures();

  engine::Subscription soundSliderChanged_;
  engine::Subscription musicSliderChanged_;
  engine::Subscription soundClicked_;
  engine::Subscription musicClicked_;
};

}  // namespace game
