/*
 * Opens a one-button message window from its template, sets its text and closes it on OK. The
 * click and outside callers share Close.
 */
#include "game/ui/AlertWindow.h"

#include "engine/core/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/WindowTemplate.h"

namespace game {

void AlertWindow::Fields(engine::FieldVisitor& v) {
  v("okButton", okButton);
  v("alertText", alertText);
}

AlertWindow* AlertWindow::Show(const std::string& text) {
  AlertWindow* alert = OpenWindowComponent<AlertWindow>(kTemplate);
  if (alert == nullptr) return nullptr;
  if (engine::Button* ok = alert->okButton.Get()) alert->okClick_ = ok->onClick.Subscribe([alert] { alert->Close(); });
  if (engine::Text* label = alert->alertText.Get()) label->SetText(text);
  return alert;
}

void AlertWindow::Close() {
  // A second Close, such as one from code after the click, does nothing.
  if (IsDestroyed()) return;
  // Takes down the whole template instance from its root.
  CloseWindow(transform().root().gameObject());
}

}  // namespace game
