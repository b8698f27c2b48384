#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// On a trigger volume: its button shows only while the player stands
// inside (a shop counter, a door). Other bodies passing through change
// nothing.
class ShowButtonByTrigger : public engine::Component {
public:
  engine::Ref<engine::GameObject> button;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

private:
  void ShowButton(bool shown);
};

}  // namespace game
