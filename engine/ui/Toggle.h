#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

// An on/off switch: a click flips it; its graphic (the check mark) shows
// only while it is on.
class Toggle final : public Selectable {
public:
  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  // Parts assigned in code after AddComponent show right from the first frame.
  void Start() override { RefreshGraphic(); }

  Ref<Graphic> graphic;
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Raises onValueChanged when the state changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void OnPointerClick(const PointerEventData& event) override;

private:
  void RefreshGraphic();

  bool isOn_ = false;
};

}  // namespace engine
