#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/ButtonClickHandler.h"

namespace game {

// On the button beside it: shuts the scene's shop panel.
class CloseMagazeBtn : public engine::ButtonClickHandler {
public:
  engine::Ref<engine::GameObject> magaz;

  void Fields(engine::FieldVisitor& v) override;
  void ClickBtn();

protected:
  void OnButtonClick() override { ClickBtn(); }
};

}  // namespace game
