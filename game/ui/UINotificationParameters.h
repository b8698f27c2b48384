/*
 * Describes a notice's layout as plain data, with presets for three places and two heights. The
 * presets at the top and bottom slide in from their own edge, and those in the middle appear in
 * place.
 */
#pragma once

#include "engine/core/Math.h"

namespace game {

enum class NotificationAchor { TOP = 0, MIDDLE = 1, BOTTOM = 2 };
enum class AnimationType { NONE = 0, FROMTOP = 1, FROMLEFT = 2, FROMRIGHT = 3, FROMBOTTOM = 4, ALPHA = 5 };

// Where a notification sits, how big it is (canvas units) and how it enters.
struct UINotificationParameters {
  // The default record matches TopSmall except that it does not slide in.
  engine::Vector2 size{400.0f, 100.0f};
  NotificationAchor anchoredTo = NotificationAchor::TOP;
  AnimationType startAnim = AnimationType::NONE;

  UINotificationParameters() = default;
  UINotificationParameters(const engine::Vector2& s, NotificationAchor anchor, AnimationType anim)
      : size(s), anchoredTo(anchor), startAnim(anim) {}

  // The presets; each call gives a new record.
  static UINotificationParameters TopSmall() {
    // The entry starts 100 units above the resting place, the panel's own height; TopBig, twice as
    // high, starts 200 above.
    return {{400.0f, 100.0f}, NotificationAchor::TOP, AnimationType::FROMTOP};
  }
  static UINotificationParameters TopBig() {
    return {{400.0f, 200.0f}, NotificationAchor::TOP, AnimationType::FROMTOP};
  }
  static UINotificationParameters MiddleSmall() {
    return {{400.0f, 100.0f}, NotificationAchor::MIDDLE, AnimationType::NONE};
  }
  static UINotificationParameters MiddleBig() {
    return {{400.0f, 200.0f}, NotificationAchor::MIDDLE, AnimationType::NONE};
  }
  static UINotificationParameters BottomSmall() {
    // Mirrors TopSmall: it starts 100 units below and moves up.
    return {{400.0f, 100.0f}, NotificationAchor::BOTTOM, AnimationType::FROMBOTTOM};
  }
  static UINotificationParameters BottomBig() {
    return {{400.0f, 200.0f}, NotificationAchor::BOTTOM, AnimationType::FROMBOTTOM};
  }
};

}  // namespace game
