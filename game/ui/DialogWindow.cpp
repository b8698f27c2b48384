/*
 * Opens a two-button question window from its template and ties each button to one handler
 * followed by Close. Show returns the open dialog straight away, so the player's choice arrives
 * only through the handlers. Calling Close directly runs neither of them.
 */
#include "game/ui/DialogWindow.h"

#include "engine/core/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/WindowTemplate.h"

namespace game {

void DialogWindow::Fields(engine::FieldVisitor& v) {
  v("acceptButton", acceptButton);
  v("discardButton", discardButton);
  v("questionText", questionText);
}

DialogWindow* DialogWindow::Show(const std::string& text, AcceptHadler OnAccept, DiscardHandler OnDiscard) {
  DialogWindow* dialog = OpenWindowComponent<DialogWindow>(kTemplate);
  if (dialog == nullptr) return nullptr;
  // The handler runs first: it may read the dialog before it goes.
  auto bind = [dialog](engine::Button* button, std::function<void()> handler) {
    // The handler is moved into the subscription, so it outlives the call to Show.
    return button->onClick.Subscribe([dialog, handler = std::move(handler)] {
      if (dialog->IsDestroyed()) return;  // a second click in the closing frame
      // With no handler the button still closes the dialog. If the handler closes it itself, the
      // Close below finds it destroyed and returns.
      if (handler) handler();
      dialog->Close();
    });
  };
  if (engine::Button* accept = dialog->acceptButton.Get()) dialog->acceptClick_ = bind(accept, std::move(OnAccept));
  if (engine::Button* discard = dialog->discardButton.Get())
    dialog->discardClick_ = bind(discard, std::move(OnDiscard));
  // The text is set after the window opens, because the label exists only then.
  if (engine::Text* label = dialog->questionText.Get()) label->SetText(text);
  return dialog;
}

void DialogWindow::Close() {
  if (IsDestroyed()) return;
  CloseWindow(transform().root().gameObject());
}

}  // namespace game
