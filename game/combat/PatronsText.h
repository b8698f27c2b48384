#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

class ThirdPersonCharacter;

// The magazine read-out of the player's held weapon, "7/12"; hidden for
// weapons without a magazine.
class PatronsText : public engine::Component {
public:
  void Start() override;
  void Work();

private:
  engine::Ref<engine::Text> text_;
  engine::Ref<ThirdPersonCharacter> controller_;
};

}  // namespace game
