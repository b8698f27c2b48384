#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/character/CharLife.h"
#include "game/character/ThirdPersonCharacter.h"

namespace game {

// The life and stamina bars of the HUD. They follow the player's own
// components, reached through the player's parameters: a scene full of
// pedestrians holds many lives and controllers, and the first one found is
// rarely the player's. Looked up again while the player is missing, so a
// bar made before the player (or across a respawn) still finds it.
class PlayerIndicator : public engine::Component {
public:
  static constexpr float kPeriod = 0.1f;

  engine::Ref<engine::Image> rt;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  // Refills the bar from the player (also the timer's step).
  void Refresh();

protected:
  // The bar's fraction, or a negative number while there is no player.
  virtual float Fill() = 0;
};

// Fill = the player's life / (100 × its health parameter).
class LifeIndicator : public PlayerIndicator {
public:
  engine::Ref<CharLife> cl;

protected:
  float Fill() override;
};

// Fill = the player's stamina / its stamina parameter.
class StaminaIndicator : public PlayerIndicator {
public:
  engine::Ref<ThirdPersonCharacter> cl;

protected:
  float Fill() override;
};

}  // namespace game
