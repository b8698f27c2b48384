#pragma once

#include "game/ai/HealthbarBase.h"

namespace game {

// A health bar of the shared pool: the pool binds it to one character at a
// time, hides it when the character goes, and hands it on.
class HealthbarA : public HealthbarBase {
public:
  void Awake() override;
  void Update() override;
  void OnDisable() override;

  // Shows `life` from now on (its next hit lights the bar up).
  void Bind(CharLife* life);
  void UpdateHealthBar(float currentHP, float maxHP) override;
};

}  // namespace game
