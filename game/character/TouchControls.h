#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class ThirdPersonCharacter;

// The on-screen controls of the player on foot: the `charController` panel
// (movement stick, attack, jump/fly, super attack, next weapon) shows on a
// phone, and on the desktop when the player's display settings ask for it,
// while the player is out of a car. The stick and the other buttons work
// the shared input axes and buttons; the super attack has no input name of
// its own in the controller, so its button holds "SuperAttack" and this
// component starts and stops the player's super attack from it.
class TouchControls final : public engine::Component {
public:
  void Fields(engine::FieldVisitor& v) override;
  void Update() override;

  engine::Ref<engine::GameObject> charController;

  // The desktop's "touch controls" display setting (process-wide: the
  // window reads it once before the first scene).
  static void SetShownOnDesktop(bool shown) { shownOnDesktop_ = shown; }
  // On a touch device, or asked for on the desktop.
  static bool Wanted();

private:
  ThirdPersonCharacter* Player();

  engine::Ref<ThirdPersonCharacter> player_;
  static inline bool shownOnDesktop_ = false;
};

}  // namespace game
