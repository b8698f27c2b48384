#pragma once

namespace engine {

// A platform service that takes part in the frame (input, physics,
// animation, rendering, audio ...). Systems are created on first use through
// Runtime::System<T>() and run their hooks in ascending Order().
class EngineSystem {
public:
  virtual ~EngineSystem() = default;
  virtual int Order() const { return 0; }
  // Step 1: sample input devices.
  virtual void OnFrameStart() {}
  // Step 2, once per fixed step after FixedUpdate: simulate and raise contacts.
  virtual void OnFixedStep(float /*dt*/) {}
  // Step 4, before LateUpdate: animation and root motion.
  virtual void OnAnimate(float /*dt*/) {}
  // Step 5: draw.
  virtual void OnRender() {}
  // After destroyed objects are reclaimed.
  virtual void OnFrameEnd() {}
};

}  // namespace engine
