/*
 * Opens the join-group dialog from its window template and connects its buttons to what the caller
 * passed in. Show keeps the three click subscriptions in the dialog, and Close hands the whole
 * window to CloseWindow. A button or label the template leaves unset is skipped, so the rest still
 * works.
 */
#include "game/social/VkJoinGroupWindow.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/WindowTemplate.h"

namespace game {

void VkJoinGroupWindow::Fields(engine::FieldVisitor& v) {
  v("redirectButton", redirectButton);
  v("joinButton", joinButton);
  v("closeButton", closeButton);
  v("alertText", alertText);
}

VkJoinGroupWindow* VkJoinGroupWindow::Show(const std::string& text, std::function<void()> OnRedirect,
                                           std::function<void()> OnJoinGroup) {
  VkJoinGroupWindow* dialog = OpenWindowComponent<VkJoinGroupWindow>(kTemplate);
  if (dialog == nullptr) return nullptr;
  auto bind = [dialog](engine::Button* button, std::function<void()> handler) {
    return button->onClick.Subscribe([dialog, handler = std::move(handler)] {
      // An empty handler makes the click do nothing. The dialog is not closed here, so the same
      // handler can run again on the next click.
      if (!dialog->IsDestroyed() && handler) handler();
    });
  };
  if (engine::Button* button = dialog->redirectButton.Get())
    dialog->redirectClick_ = bind(button, std::move(OnRedirect));
  if (engine::Button* button = dialog->joinButton.Get()) dialog->joinClick_ = bind(button, std::move(OnJoinGroup));
  // The closing action goes through the same bind, so it gets the same destroyed check.
  if (engine::Button* button = dialog->closeButton.Get())
    dialog->closeClick_ = bind(button, [dialog] { dialog->Close(); });
  if (engine::Text* label = dialog->alertText.Get()) label->SetText(text);
  return dialog;
}

void VkJoinGroupWindow::Close() {
  if (IsDestroyed()) return;
  // The root is closed, not this object, which may sit deeper in the template.
  CloseWindow(transform().root().gameObject());
}

}  // namespace game
