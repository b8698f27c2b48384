#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Tween.h"

namespace engine {

// A tween set up in a content file, started when the object starts:
//
//   { "type": "TweenAnimation", "fields": { "property": "anchoredPosition",
//     "to": [0, -40, 0], "duration": 1, "ease": "OutElastic", "loops": -1,
//     "loopType": "PingPong", "unscaledTime": true } }
//
// Properties: "anchoredPosition" and "position" (x, y, z of `to`), and
// "fillAmount" and "alpha" (x) of the object's image or text. Without
// `useFrom` a tween starts from the current value.
class TweenAnimation final : public Component {
public:
  void Fields(FieldVisitor& v) override;
  void Start() override;

  std::string property = "anchoredPosition";
  bool useFrom = false;
  Vector3 from{0.0f};
  Vector3 to{0.0f};
  float duration = 1.0f;
  float delay = 0.0f;
  std::string ease = "Linear";
  int loops = 1;
  std::string loopType = "Restart";
  bool unscaledTime = false;

  // Starts (or restarts) the tween; an unknown property, ease or loop type
  // is an error line and no tween.
  void Play();
  const Tween& tween() const { return tween_; }

private:
  Tween tween_;
};

}  // namespace engine
