/*
 * Lets a tester raise a sample notification in each layout from a panel of buttons. Start ties
 * every assigned button to a preset, a click passes that preset to Show, and ParametersOf turns it
 * into layout parameters.
 */
#include "game/ui/NotificationDebug.h"

#include "engine/core/Fields.h"
#include "engine/ui/Button.h"
#include "game/ui/UINotification.h"

namespace game {

void NotificationDebug::Fields(engine::FieldVisitor& v) {
  v("icon", icon);
  v("topSmallButton", topSmallButton);
  v("topBigButton", topBigButton);
  v("middleSmallButton", middleSmallButton);
  v("middleBigButton", middleBigButton);
  v("bottomSmallButton", bottomSmallButton);
  v("bottomBigButton", bottomBigButton);
}

void NotificationDebug::Start() {
  // The table points at the Ref members, so each button is resolved in the loop; a new preset
  // needs a row here and a case in ParametersOf.
  const std::pair<engine::Ref<engine::Button>*, Preset> buttons[] = {
      {&topSmallButton, Preset::TopSmall},       {&topBigButton, Preset::TopBig},
      {&middleSmallButton, Preset::MiddleSmall}, {&middleBigButton, Preset::MiddleBig},
      {&bottomSmallButton, Preset::BottomSmall}, {&bottomBigButton, Preset::BottomBig},
  };
  for (const auto& [button, preset] : buttons) {
    // The preset is copied into the handler because the table is gone by the time of a click.
    // Unassigned buttons are skipped.
    if (engine::Button* b = button->Get()) clicks_.push_back(b->onClick.Subscribe([this, p = preset] { Show(p); }));
  }
}

UINotificationParameters NotificationDebug::ParametersOf(Preset preset) {
  switch (preset) {
    case Preset::TopSmall:
      return UINotificationParameters::TopSmall();
    case Preset::TopBig:
      return UINotificationParameters::TopBig();
    case Preset::MiddleSmall:
      return UINotificationParameters::MiddleSmall();
    case Preset::MiddleBig:
      return UINotificationParameters::MiddleBig();
    case Preset::BottomSmall:
      return UINotificationParameters::BottomSmall();
    case Preset::BottomBig:
      return UINotificationParameters::BottomBig();
  }
  // Reached only by a value outside the enumerators. Without a default label, compilers can warn
  // about a preset that has no case.
  return UINotificationParameters::TopSmall();
}

UINotification* NotificationDebug::Show(Preset preset) const {
  // An unset icon is passed as null, not as a pointer to an empty sprite.
  return UINotification::ShowNotification(icon ? &icon : nullptr, "Test notification", 0.0f, true, nullptr,
                                          ParametersOf(preset));
}

}  // namespace game
