#pragma once

#include "engine/audio/AudioMixerGroupRef.h"
#include "engine/core/Component.h"

namespace game {

// Cross-fades the two music layers through the music mixer's exposed
// "ActionVolume" and "NoActionVolume": the layer of the current intensity
// is first brought up to full volume, only then is the other faded out.
class MusicGenerator final : public engine::Component {
public:
  static constexpr const char* kActionVolume = "ActionVolume";
  static constexpr const char* kNoActionVolume = "NoActionVolume";

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  // Stores the wanted intensity; the layers follow cur_temp only.
  void Set(float temp) { target_temp = temp; }

  engine::AudioMixerGroupRef action;     // its mixer holds both parameters
  engine::AudioMixerGroupRef no_action;  // configured, not used by the fade
  float cur_temp = 0.0f;
  float target_temp = 0.0f;
  float speed_change = 0.1f;
};

}  // namespace game
