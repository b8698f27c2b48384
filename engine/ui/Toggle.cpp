/*
 * Holds an on/off state and enables the mark graphic to match; clicks go through SetIsOn, which
 * also raises the event.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Fields.h"

namespace engine {

void Toggle::Fields(FieldVisitor& v) {
  Selectable::Fields(v);
  v("graphic", graphic);
  v("isOn", isOn_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  RefreshGraphic();
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  // State and mark change before the event, so listeners read the new state.
  isOn_ = on;
  RefreshGraphic();
  onValueChanged.Raise(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  RefreshGraphic();
}

void Toggle::OnPointerClick(const PointerEventData& /*event*/) {
  if (AcceptsPointer()) SetIsOn(!isOn_);
}

void Toggle::RefreshGraphic() {
  if (Graphic* mark = graphic.Get()) mark->SetEnabled(isOn_);
}

}  // namespace engine
