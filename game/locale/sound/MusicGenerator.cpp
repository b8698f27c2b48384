/*
 * Fades between two volumes of one mixer, a step per frame. Start silences both layers; Update
 * then raises the layer that cur_temp selects and lowers the other once the first has reached 0
 * decibels.
 */
#include "game/locale/sound/MusicGenerator.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/platform/DeveloperMode.h"
#include "engine/platform/Input.h"

namespace game {

void MusicGenerator::Fields(engine::FieldVisitor& v) {
  v("action", action);
  v("no_action", no_action);
  v("cur_temp", cur_temp);
  v("target_temp", target_temp);
}

void MusicGenerator::Start() {
  if (engine::AudioMixer* mixer = action.mixer()) {
    mixer->SetFloat(kActionVolume, engine::AudioMixer::kSilentDecibels);
    mixer->SetFloat(kNoActionVolume, engine::AudioMixer::kSilentDecibels);
  }
}

void MusicGenerator::Update() {
  if (engine::AudioMixer* mixer = action.mixer()) {
    // Exactly 0.2 already selects the action layer.
    const bool calm = cur_temp < 0.2f;
    const char* raise = calm ? kNoActionVolume : kActionVolume;
    const char* lower = calm ? kActionVolume : kNoActionVolume;
    float raised = 0.0f;
    float lowered = 0.0f;
    // kSilentDecibels is negative, so the minus makes the step positive. At speed_change 0.1 a
    // layer crosses the whole range in about 10 seconds, whatever the frame rate.
    const float step = engine::Time::deltaTime() * -engine::AudioMixer::kSilentDecibels * speed_change;
    if (mixer->GetFloat(raise, raised) && raised < 0.0f) {
      // The lowering branch also runs when the parameter to raise cannot be read.
      mixer->SetFloat(raise, raised + step);
    } else if (mixer->GetFloat(lower, lowered) && lowered > engine::AudioMixer::kSilentDecibels) {
      mixer->SetFloat(lower, lowered - step);
    }
  }
  // A development shortcut: on a desktop Space is also a play key.
  if (engine::DeveloperMode::enabled() && engine::Input::GetKeyDown("Space")) {
    cur_temp = cur_temp == 0.0f ? 1.0f : 0.0f;
  }
}

}  // namespace game
