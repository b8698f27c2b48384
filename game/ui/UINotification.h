#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "game/ui/UINotificationParameters.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

// A small panel with an icon and a text that slides onto the screen and
// stays until it times out, is tapped, or (if asked) the screen is touched.
// Not a window: it takes no back key and does not pause.
class UINotification : public engine::Component {
public:
  using UINotificationClickHandler = std::function<void()>;
  static constexpr const char* kTemplate = "templates/UINotification";
  static constexpr float kEntrySeconds = 1.0f;

  engine::Ref<engine::RectTransform> notificationPanel;  // carries the button too
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Text> message;
  UINotificationClickHandler onClick;
  bool hideOnClickOnScreen = false;

  void Fields(engine::FieldVisitor& v) override;

  // `messageText` is looked up as a text key (already translated text
  // passes through). A showTime of 0 or less never times out; the time-out
  // counts game time, the entry runs in real time. Null when the template
  // is missing (logged).
  static UINotification* ShowNotification(const engine::Sprite* iconSprite, const std::string& messageText,
                                          float showTime, bool hideOnClickOnScreen, UINotificationClickHandler onClick,
                                          const UINotificationParameters& parameters);
  void Close();

  void Update() override;

  // Where the entry starts, relative to the resting place.
  static engine::Vector2 EntryOffset(const UINotificationParameters& parameters);

private:
  void Place(const UINotificationParameters& parameters);
  void Clicked();

  engine::Subscription panelClick_;
};

}  // namespace game
