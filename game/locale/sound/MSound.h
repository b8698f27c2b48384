#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

namespace game {

// The effects channel: one volume for every sound source of the run. Sits
// next to an audio source, which it registers on creation.
class MSound final : public engine::Component {
public:
  // The channel volume (process-wide, 1 at start), clamped to [0, 1].
  static float volume();
  static void SetVolume(float volume);

  void Awake() override;
  void OnDestroy() override;

  void play();
  void stop();
  // The first registered sound whose object has this name.
  static void stop(std::string_view name);
  static void stopAll();
  // Pauses every playing sound and remembers it for resumeAll.
  static void pauseAll();
  static void resumeAll();

  static const std::vector<engine::Ref<MSound>>& sounds();
  static const std::vector<engine::Ref<MSound>>& soundsResume();

private:
  engine::AudioSource* source() const;
};

}  // namespace game
