#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

namespace game {

// The character screen: the player's level, experience, gold and the four
// parameters with their upgrade and refund buttons. Made from its template
// on every opening, so the points shown when it opens are the ones a
// refund can give back; destroyed when it closes.
class CharacterWindow : public engine::Component {
public:
  static constexpr const char* kTemplate = "templates/ui/CharacterWindow";

  engine::Ref<engine::Button> closeButton;

  static CharacterWindow* Instance() { return instance_.Get(); }
  // Opens the screen (or brings the open one to the front) and pauses.
  static CharacterWindow* Show();

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;
  void Close();

private:
  static inline engine::Ref<CharacterWindow> instance_;
  engine::Ref<engine::Canvas> canvas_;
  engine::Subscription closeClick_;
};

}  // namespace game
