#pragma once

namespace engine {
class KeyValueStore;
}

namespace game {

class UINotification;

// Tells the player on screen, once per run, that what they do is not being
// saved: the save store could only be opened read-only, or not at all. The
// store's log says why; the player only needs to know before playing on.
class SaveNotice {
public:
  static constexpr const char* kMessage = "Progress is not being saved";
  static constexpr float kShowSeconds = 8.0f;

  // The notice when `store` does not save and none was shown this run yet;
  // null otherwise.
  static UINotification* ShowIfNotSaving(const engine::KeyValueStore& store);
  // As at program start (tests).
  static void Reset() { shown_ = false; }

private:
  static inline bool shown_ = false;
};

}  // namespace game
