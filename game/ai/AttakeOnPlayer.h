#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace game {

class CharLife;

// Turns its character against the player from the first frame. Its
// presence is also what makes the death pay: while this marker is on, the
// kill gives the player its experience and counts in the statistics.
class AttakeOnPlayer : public engine::Component {
public:
  static constexpr int kKillExperience = 100;
  // A fighter set on the player has fallen (raised with its object, after
  // the kill is paid): the city's jobs count their fighters by it.
  static inline engine::Event<engine::GameObject&> OnAttackerDied;

  void Awake() override;
  void Start() override;
  void Update() override;

private:
  void PayTheKill();

  engine::Ref<CharLife> life_;
  engine::Subscription died_;
};

}  // namespace game
