#pragma once

namespace engine {

// Development shortcuts (keys that add experience, toggle the ragdoll ...)
// act only in developer mode: --dev, or switched on in the debug overlay.
// Off by default, since on a desktop those keys collide with play keys.
class DeveloperMode {
public:
  static bool enabled() { return Flag(); }
  static void Set(bool on) { Flag() = on; }

private:
  static bool& Flag() {
    static bool flag = false;
    return flag;
  }
};

}  // namespace engine
