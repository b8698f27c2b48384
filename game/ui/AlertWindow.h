#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

// A message with an OK button, made from the window template "AlertWindow".
class AlertWindow : public engine::Component {
public:
  static constexpr const char* kTemplate = "templates/AlertWindow";

  engine::Ref<engine::Button> okButton;
  engine::Ref<engine::Text> alertText;

  void Fields(engine::FieldVisitor& v) override;

  // Shows `text` as given (callers localize it first). Null when the
  // template is missing (logged).
  static AlertWindow* Show(const std::string& text);
  void Close();

private:
  engine::Subscription okClick_;
};

}  // namespace game
