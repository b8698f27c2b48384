#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

// The board's nine rows, each an instance of the row template
// "LineLeaderBoard" with the cells "Nick", "Levels" and "Score", filled
// when the window is made (the table grows by the player's progress first).
class MultiplayerLeaderboard : public engine::Component {
public:
  static constexpr const char* kRowTemplate = "templates/ui/LineLeaderBoard";

  engine::Ref<engine::GameObject> textTable;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void LoadKey();
};

}  // namespace game
