#pragma once

#include <string>
#include <vector>

#include "engine/core/Fields.h"

namespace engine {

class InputSystem;

// The player's key bindings (content/settings/input.json; the player's copy
// in <data>/settings/input.json replaces the lists it names). Key names are
// the input layer's: "W", "Space", "LeftCtrl", "Mouse0", "GamepadA" ...
struct InputBindings {
  struct Button {
    std::string name;
    std::vector<std::string> keys;
    template <class V>
    void Fields(V& v) {
      v("name", name);
      v("keys", keys);
    }
  };
  struct Axis {
    std::string name;
    std::vector<std::string> negative;
    std::vector<std::string> positive;
    template <class V>
    void Fields(V& v) {
      v("name", name);
      v("negative", negative);
      v("positive", positive);
    }
  };
  std::vector<Button> buttons;
  std::vector<Axis> axes;
  float stickDeadZone = 0.2f;

  template <class V>
  void Fields(V& v) {
    v("buttons", buttons);
    v("axes", axes);
    v("stickDeadZone", stickDeadZone);
  }

  // Binds every entry with a name; entries without one are skipped.
  void ApplyTo(InputSystem& input) const;
};

}  // namespace engine
