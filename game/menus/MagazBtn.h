#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/ButtonClickHandler.h"

namespace game {

// On the button beside it: flips the scene's shop panel open or shut.
class MagazBtn : public engine::ButtonClickHandler {
public:
  engine::Ref<engine::GameObject> magaz;

  void Fields(engine::FieldVisitor& v) override;
  void OnClick();

protected:
  void OnButtonClick() override { OnClick(); }
};

}  // namespace game
