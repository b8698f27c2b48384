#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "game/ui/UINotificationParameters.h"

namespace engine {
class Button;
}

namespace game {

class UINotification;

// A test panel: one button per notification layout, each showing "Test
// notification" with the panel's icon, no time-out, closed by a touch.
class NotificationDebug : public engine::Component {
public:
  enum class Preset { TopSmall, TopBig, MiddleSmall, MiddleBig, BottomSmall, BottomBig };

  engine::Sprite icon;
  engine::Ref<engine::Button> topSmallButton;
  engine::Ref<engine::Button> topBigButton;
  engine::Ref<engine::Button> middleSmallButton;
  engine::Ref<engine::Button> middleBigButton;
  engine::Ref<engine::Button> bottomSmallButton;
  engine::Ref<engine::Button> bottomBigButton;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;

  UINotification* Show(Preset preset) const;
  static UINotificationParameters ParametersOf(Preset preset);

private:
  std::vector<engine::Subscription> clicks_;
};

}  // namespace game
