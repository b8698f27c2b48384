#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

namespace game {

// The music channel: one volume for every music source, registered by
// their object's name (the first of a name wins). Sits next to an audio
// source.
class MMusic final : public engine::Component {
public:
  static float volume();
  // Clamped to [0, 1]; applied to every registered music source.
  static void SetVolume(float volume);

  void Awake() override;
  void OnDestroy() override;

  void Play();
  static void Stop(std::string_view name);
  static void StopAll();

  // The registered music, keyed by object name.
  static const std::unordered_map<std::string, engine::Ref<MMusic>>& musics();

private:
  engine::AudioSource* source() const;
  std::string registeredAs_;  // the key this component holds, if any
};

}  // namespace game
