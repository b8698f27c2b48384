#pragma once

#include <string>

#include "engine/ui/FingerTracker.h"
#include "engine/ui/Selectable.h"

namespace engine {

// An on-screen button that holds a named input button ("Jump", "Fire1")
// while the pointer holds it down, so game code reads it as it reads the
// keys bound to that button. A tap shorter than a frame still shows. A
// second finger presses it as well as the pointer does.
class InputButton final : public Selectable {
public:
  void Fields(FieldVisitor& v) override;
  void OnDisable() override;
  void Update() override;

  std::string button;

  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;

private:
  void Hold(bool held);
  void Refresh();

  bool holding_ = false;
  bool pointerHeld_ = false;
  FingerTracker finger_;
};

}  // namespace engine
