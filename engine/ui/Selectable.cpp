/*
 * Keeps a widget's tint in step with its interactable and pressed flags: the setter, pointer and
 * disable calls change a flag first, then RefreshTint picks the colour from both.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace engine {

void Selectable::Fields(FieldVisitor& v) {
  v("interactable", interactable_);
  v("targetGraphic", targetGraphic);
  v("normalColor", normalColor);
  v("pressedColor", pressedColor);
  v("disabledColor", disabledColor);
}

void Selectable::Awake() {
  if (!targetGraphic.IsAssigned()) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() { RefreshTint(); }

// Drops the press, so a widget switched off while held does not come back still pressed.
void Selectable::OnDisable() {
  pressed_ = false;
  RefreshTint();
}

void Selectable::SetInteractable(bool on) {
  interactable_ = on;
  if (!on) pressed_ = false;
  RefreshTint();
}

void Selectable::OnPointerDown(const PointerEventData& /*event*/) {
  pressed_ = true;
  RefreshTint();
}

void Selectable::OnPointerUp(const PointerEventData& /*event*/) {
  pressed_ = false;
  RefreshTint();
}

// Disabled wins over pressed, and pressed over normal. Without a target graphic the flags still
// change.
void Selectable::RefreshTint() {
  Graphic* graphic = targetGraphic.Get();
  if (graphic == nullptr) return;
  graphic->SetTint(!interactable_ ? disabledColor : pressed_ ? pressedColor : normalColor);
}

}  // namespace engine
