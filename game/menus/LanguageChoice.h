#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

// The settings' language picker: two arrows step through the nine
// languages; the choice applies at once and is kept for the next start.
class LanguageChoice : public engine::Component {
public:
  engine::Ref<engine::Button> previous;
  engine::Ref<engine::Button> next;
  engine::Ref<engine::Text> label;

  void Fields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  // Steps `by` languages on, wrapping round.
  void Step(int by);

private:
  void ShowCurrent();

  engine::Subscription previous_;
  engine::Subscription next_;
};

}  // namespace game
