#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

// The base of a component that acts when the Button on its own object is
// clicked: it listens while enabled, so a hidden panel's buttons do nothing.
class ButtonClickHandler : public Component {
public:
  void OnEnable() override;
  void OnDisable() override;

protected:
  virtual void OnButtonClick() = 0;

private:
  Subscription click_;
};

}  // namespace engine
