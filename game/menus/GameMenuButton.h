#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

// A button of the in-game menu's panels: a click runs `action` on the menu
// in charge. The panels' templates put one on each of their buttons.
class GameMenuButton : public engine::Component {
public:
  enum class Action { Pause = 0, Back = 1, Menu = 2, Restart = 3, NextLevel = 4, ReviveByVideo = 5, ReviveByLogin = 6 };

  Action action = Action::Back;

  void Fields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void Click() const;

private:
  engine::Subscription click_;
};

}  // namespace game
