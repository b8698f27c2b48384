#include "game/ui/UiClickSound.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "game/progress/AppInfo.h"

namespace game {
namespace {

void PlayClick() {
  engine::AudioSource* source = engine::AudioSource::PlayClipAtPoint(
      engine::AudioClip::Load("sounds/ui_click"), engine::Vector3(0.0f), AppInfo::Instance().SoundVolume());
  // A screen's sound: the same wherever the listener stands.
  if (source != nullptr) source->SetSpatialBlend(0.0f);
}

}  // namespace

void InstallUiClickSound() {
  engine::Event<>& clicks = engine::Button::AnyClick();
  // Made after the event it listens to, so it is gone before the event is.
  static engine::Subscription subscription;
  subscription = clicks.Subscribe(PlayClick);
}

}  // namespace game
