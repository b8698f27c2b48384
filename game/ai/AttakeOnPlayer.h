#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class CharLife;

// Turns its character against the player from the first frame. Its
// presence is also what makes the death pay: the life component gives the
// player the kill's experience and counts it while this marker is on.
class AttakeOnPlayer : public engine::Component {
public:
  void Start() override;
  void Update() override;

private:
  engine::Ref<CharLife> life_;
};

}  // namespace game
