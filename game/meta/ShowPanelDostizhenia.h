#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace game {

// The button that shows and hides the statistics panel.
class ShowPanelDostizhenia : public engine::Component {
public:
  engine::Ref<engine::GameObject> panel;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void OnClick();

private:
  engine::Subscription click_;
};

}  // namespace game
