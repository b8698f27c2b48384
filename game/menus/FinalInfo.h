#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

// The end panel's result, filled each time the panel shows: won or lost,
// the gold and experience paid (each row only when above 0), and the
// next-level button after a win when a next level exists.
class FinalInfo : public engine::Component {
public:
  std::string winMessage = "You won!";
  std::string lostMessage = "You lose!";
  engine::Ref<engine::GameObject> nextLevelButton;
  engine::Ref<engine::Text> finalLabel;
  engine::Ref<engine::Text> goldLabel;
  engine::Ref<engine::Text> xpLabel;

  void Fields(engine::FieldVisitor& v) override;
  void OnEnable() override;
};

}  // namespace game
