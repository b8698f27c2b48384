/*
 * Steps through a list of hints on a timer, then switches its own object off. Start and Update
 * both advance through NextHint, which also resets the timer, so each hint gets its full time.
 */
#include "game/menus/TutorialHints.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/locale/XLocalization.h"

namespace game {

// A hint "move" becomes "move_keys" on Desktop or in the Editor and "move_touch" on other
// platforms.
std::string TutorialHints::KeyFor(std::string_view hint, engine::DevicePlatform platform) {
  const bool keyboard = platform == engine::DevicePlatform::Desktop || platform == engine::DevicePlatform::Editor;
  std::string key(hint);
  key += keyboard ? "_keys" : "_touch";
  return key;
}

void TutorialHints::Fields(engine::FieldVisitor& v) {
  v("hintText", hintText);
  v("hints", hints);
  v("secondsPerHint", secondsPerHint);
}

void TutorialHints::Start() {
  // NextHint increments before it reads, so -1 makes index 0 the first hint.
  current = -1;
  NextHint();
}

void TutorialHints::Update() {
  shownFor_ += engine::Time::unscaledDeltaTime();
  if (shownFor_ >= secondsPerHint) NextHint();
}

void TutorialHints::NextHint() {
  shownFor_ = 0.0f;
  ++current;
  // An empty list ends here on the first call.
  if (current >= static_cast<int>(hints.size())) {
    gameObject().SetActive(false);
    return;
  }
  if (engine::Text* text = hintText.Get()) {
    text->SetText(XLocalization::Get(KeyFor(hints[current], engine::Device::platform())));
  }
}

}  // namespace game
