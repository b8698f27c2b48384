#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

// Asks the player to join a group: open its page, join it from the game,
// or close. Opening and joining leave the dialog open.
class VkJoinGroupWindow : public engine::Component {
public:
  static constexpr const char* kTemplate = "templates/VkjoinGroupWindow";

  engine::Ref<engine::Button> redirectButton;
  engine::Ref<engine::Button> joinButton;
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::Text> alertText;

  void Fields(engine::FieldVisitor& v) override;

  // Null when the template is missing (logged).
  static VkJoinGroupWindow* Show(const std::string& text, std::function<void()> OnRedirect,
                                 std::function<void()> OnJoinGroup);
  void Close();

private:
  engine::Subscription redirectClick_;
  engine::Subscription joinClick_;
  engine::Subscription closeClick_;
};

}  // namespace game
