#include "game/ui/SaveNotice.h"

#include "engine/platform/KeyValueStore.h"
#include "game/ui/UINotification.h"

namespace game {

UINotification* SaveNotice::ShowIfNotSaving(const engine::KeyValueStore& store) {
  if (shown_ || store.IsSaving()) return nullptr;
  shown_ = true;
  // Closed by its time or a touch: a warning, not a question.
  return UINotification::ShowNotification(nullptr, kMessage, kShowSeconds, true, nullptr,
                                          UINotificationParameters::TopSmall());
}

}  // namespace game
