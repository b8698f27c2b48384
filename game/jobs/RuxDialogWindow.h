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

// A quest offer: title, description, the gold and experience it pays, and
// an accept and a decline button, each shown only with its handler. A
// button runs its handler, then closes the window.
class RuxDialogWindow : public engine::Component {
public:
  using AcceptHadler = std::function<void()>;
  using DiscardHandler = std::function<void()>;
  static constexpr const char* kTemplate = "templates/jobs/RuxDialogWindow";

  engine::Ref<engine::Button> acceptButton;
  engine::Ref<engine::Button> discardButton;
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Text> descrText;
  engine::Ref<engine::Text> goldText;
  engine::Ref<engine::Text> expText;

  void Fields(engine::FieldVisitor& v) override;

  // The texts are shown as given: callers localize them. Null when the
  // template is missing (logged), and no window shows.
  static RuxDialogWindow* Show(const std::string& title, const std::string& descr, int goldAward, int xpAward,
                               AcceptHadler OnAccept, DiscardHandler OnDiscard);
  void Close();

private:
  engine::Subscription acceptClick_;
  engine::Subscription discardClick_;
};

}  // namespace game
