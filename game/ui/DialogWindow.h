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

// A question with an accept and a discard button, made from the window
// template "DialogWindow". Either button closes it after its handler.
class DialogWindow : public engine::Component {
public:
  using AcceptHadler = std::function<void()>;
  using DiscardHandler = std::function<void()>;
  static constexpr const char* kTemplate = "templates/DialogWindow";

  engine::Ref<engine::Button> acceptButton;
  engine::Ref<engine::Button> discardButton;
  engine::Ref<engine::Text> questionText;

  void Fields(engine::FieldVisitor& v) override;

  // Either handler may be none; both buttons show anyway. Null when the
  // template is missing (logged).
  static DialogWindow* Show(const std::string& text, AcceptHadler OnAccept, DiscardHandler OnDiscard);
  void Close();

private:
  engine::Subscription acceptClick_;
  engine::Subscription discardClick_;
};

}  // namespace game
