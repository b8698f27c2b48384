#include "game/locale/languages/XLocalize.h"

#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/ui/Text.h"
#include "game/locale/XLocalization.h"

namespace game {
namespace {

// One listener for the whole run re-reads every registered label after a
// language change; labels need no subscription of their own.
void HookRelocalize() {
  static const engine::Subscription hook = XLocalization::OnRelocalize.Subscribe([](engine::GameObject& object) {
    for (XLocalize* label : object.GetComponents<XLocalize>()) label->LoadKey();
  });
}

}  // namespace

void XLocalize::Fields(engine::FieldVisitor& v) { v("Key", Key); }

void XLocalize::Awake() {
  HookRelocalize();
  if (!Key.empty()) LoadKey();
}

void XLocalize::Start() {
  if (Key != shownKey_) LoadKey();
}

void XLocalize::LoadKey() {
  shownKey_ = Key;
  if (engine::Text* text = GetComponent<engine::Text>()) text->SetText(XLocalization::Get(gameObject(), Key));
}

}  // namespace game
