#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Tween.h"

namespace engine {
class Text;
}

namespace game {

// Tips on a text label (the loading screen's): from a random tip on, one
// after another every `changeTime` seconds, the label fading out and in so
// that each change happens while it is invisible.
class RandomText : public engine::Component {
public:
  float changeTime = 3.0f;
  std::vector<std::string> locKeys;

  void Fields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override { Stop(); }

  // Ends the cycling and gives the label back its colour.
  void Stop();
  bool isRunning() const { return running_; }

private:
  engine::Coroutine Cycle(std::size_t first);

  engine::Ref<engine::Text> label_;
  engine::Tween fade_;
  engine::CoroutineHandle cycle_;
  engine::Color colour_{1.0f};
  bool running_ = false;
};

}  // namespace game
