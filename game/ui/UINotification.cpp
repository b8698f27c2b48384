/*
 * Shows a notice by copying a template, filling in its icon and text, hooking up its ways to close
 * and placing its panel. The time-out, a tap on the panel and a press anywhere on the screen all
 * end in Close, which destroys the copy's whole hierarchy. Only the tap runs the caller's handler
 * first.
 */
#include "game/ui/UINotification.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tween.h"
#include "game/locale/XLocalization.h"

namespace game {

void UINotification::Fields(engine::FieldVisitor& v) {
  v("notificationPanel", notificationPanel);
  v("icon", icon);
  v("message", message);
  v("hideOnClickOnScreen", hideOnClickOnScreen);
}

UINotification* UINotification::ShowNotification(const engine::Sprite* iconSprite, const std::string& messageText,
                                                 float showTime, bool hideOnClickOnScreen,
                                                 UINotificationClickHandler onClick,
                                                 const UINotificationParameters& parameters) {
  // The template is checked before it is copied, so a failure leaves nothing behind in the scene
  // and the copy is known to hold the component.
  engine::GameObject* prototype = engine::Resources::LoadTemplate(kTemplate);
  UINotification* shape = prototype ? prototype->GetComponentInChildren<UINotification>(true) : nullptr;
  if (shape == nullptr) {
    engine::Log::Error(std::string("notification template '") + kTemplate + "' is missing; notification not shown");
    return nullptr;
  }
  engine::GameObject* made = engine::Instantiate(*prototype);
  UINotification* notice = made->GetComponentInChildren<UINotification>(true);
  // Without a sprite the template's own icon stays.
  if (iconSprite != nullptr) {
    if (engine::Image* image = notice->icon.Get()) image->sprite = *iconSprite;
  }
  if (engine::Text* label = notice->message.Get()) label->SetText(XLocalization::Get(messageText));
  notice->hideOnClickOnScreen = hideOnClickOnScreen;
  notice->onClick = std::move(onClick);
  if (showTime > 0.0f)
    notice->Invoke(
        "Close", [notice] { notice->Close(); }, showTime);
  if (engine::RectTransform* panel = notice->notificationPanel.Get()) {
    if (engine::Button* button = panel->GetComponent<engine::Button>()) {
      // The subscription is stored in the notice because the handler holds a bare pointer to it.
      notice->panelClick_ = button->onClick.Subscribe([notice] { notice->Clicked(); });
    }
  }
  notice->Place(parameters);
  return notice;
}

// The offset is one panel size, with y pointing up; NONE and ALPHA give zero, which Place takes as
// no slide.
engine::Vector2 UINotification::EntryOffset(const UINotificationParameters& parameters) {
  switch (parameters.startAnim) {
    case AnimationType::FROMTOP:
      return {0.0f, parameters.size.y};
    case AnimationType::FROMBOTTOM:
      return {0.0f, -parameters.size.y};
    case AnimationType::FROMLEFT:
      return {-parameters.size.x, 0.0f};
    case AnimationType::FROMRIGHT:
      return {parameters.size.x, 0.0f};
    case AnimationType::NONE:
    case AnimationType::ALPHA:
      break;
  }
  return {0.0f, 0.0f};
}

void UINotification::Place(const UINotificationParameters& parameters) {
  engine::RectTransform* panel = notificationPanel.Get();
  if (panel == nullptr) return;
  const float y = parameters.anchoredTo == NotificationAchor::TOP      ? 1.0f
                  : parameters.anchoredTo == NotificationAchor::MIDDLE ? 0.5f
                                                                       : 0.0f;
  // Pivot and anchors share one point, so sizeDelta is the panel's full size. A 400 by 100 panel
  // at the TOP rests with its upper edge on its parent's; FROMTOP starts it 100 higher, just
  // outside the parent.
  panel->pivot = panel->anchorMin = panel->anchorMax = engine::Vector2(0.5f, y);
  panel->anchoredPosition = engine::Vector2(0.0f);
  panel->sizeDelta = parameters.size;
  const engine::Vector2 offset = EntryOffset(parameters);
  if (offset == engine::Vector2(0.0f)) return;  // shown in place
  const engine::Vector2 resting = panel->anchoredPosition;
  panel->anchoredPosition = resting + offset;
  // Real time: a notice shown over a paused game still slides in.
  engine::TweenAnchoredPosition(*panel, resting, kEntrySeconds).SetEase(engine::Ease::OutElastic).SetUnscaledTime(true);
}

void UINotification::Clicked() {
  if (IsDestroyed()) return;
  // The handler runs while the notice still exists; an empty one is skipped.
  if (onClick) onClick();
  Close();
}

void UINotification::Close() {
  if (IsDestroyed()) return;
  // The component may sit on a child, so the root is destroyed to take the whole notice away.
  engine::Destroy(&transform().root().gameObject());
}

void UINotification::Update() {
  if (hideOnClickOnScreen && engine::Input::GetMouseButton(0)) Close();
}

}  // namespace game
