/*
 * Opens the offer window from its template, wires the two buttons and fills in the labels. Show
 * hands each handler to a click subscription held by the dialog itself, and a click ends in Close.
 * Buttons or labels not set in the template are skipped.
 */
#include "game/jobs/RuxDialogWindow.h"

#include "engine/core/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/WindowTemplate.h"

namespace game {

void RuxDialogWindow::Fields(engine::FieldVisitor& v) {
  v("acceptButton", acceptButton);
  v("discardButton", discardButton);
  v("titleText", titleText);
  v("descrText", descrText);
  v("goldText", goldText);
  v("expText", expText);
}

RuxDialogWindow* RuxDialogWindow::Show(const std::string& title, const std::string& descr, int goldAward, int xpAward,
                                       AcceptHadler OnAccept, DiscardHandler OnDiscard) {
  RuxDialogWindow* dialog = OpenWindowComponent<RuxDialogWindow>(kTemplate);
  if (dialog == nullptr) return nullptr;
  auto bind = [dialog](engine::Button* button, std::function<void()> handler, engine::Subscription& click) {
    if (button == nullptr) return;
    // The handler is tested here, before the lambda below moves it away and leaves it unspecified.
    button->gameObject().SetActive(static_cast<bool>(handler));
    click = button->onClick.Subscribe([dialog, handler = std::move(handler)] {
      if (dialog->IsDestroyed()) return;  // a second click in the closing frame
      if (handler) handler();
      dialog->Close();
    });
  };
  bind(dialog->acceptButton.Get(), std::move(OnAccept), dialog->acceptClick_);
  bind(dialog->discardButton.Get(), std::move(OnDiscard), dialog->discardClick_);
  if (engine::Text* label = dialog->descrText.Get()) label->SetText(descr);
  if (engine::Text* label = dialog->titleText.Get()) label->SetText(title);
  if (engine::Text* label = dialog->goldText.Get()) label->SetText(std::to_string(goldAward));
  if (engine::Text* label = dialog->expText.Get()) label->SetText(std::to_string(xpAward));
  return dialog;
}

void RuxDialogWindow::Close() {
  // A handler may have closed the window itself; the button's own Close then does nothing.
  if (IsDestroyed()) return;
  // The component may sit below the window's top object, so the whole hierarchy is closed from its
  // root.
  CloseWindow(transform().root().gameObject());
}

}  // namespace game
