#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerTarget.h"

namespace engine {

// Base of the widgets the player works: it can be switched off
// (interactable), knows while it is held down, and tints its target
// graphic to show both.
class Selectable : public Component, public PointerTarget {
public:
  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  Ref<Graphic> targetGraphic;
  Color normalColor{1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  // Held down by the pointer right now (on-screen pedals read this).
  bool isPressed() const { return pressed_; }

  bool AcceptsPointer() const override { return interactable_ && isActiveAndEnabled(); }
  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;

protected:
  void RefreshTint();
  // For widgets held by something other than the pointer (a second finger).
  void SetPressed(bool on) {
    pressed_ = on && interactable_;
    RefreshTint();
  }

private:
  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace engine
