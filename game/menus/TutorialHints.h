#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/Device.h"

namespace engine {
class Text;
}

namespace game {

// The first-minutes hints at the top of the screen: one line at a time on
// moving, jumping and flying, fighting, weapons and cars, each naming the
// keys on a desktop and the on-screen buttons on a phone. Each hint is a
// localization key without its ending; the device picks "_keys" or
// "_touch". The hints run on real time so that a paused game still reads.
class TutorialHints : public engine::Component {
public:
  engine::Ref<engine::Text> hintText;
  std::vector<std::string> hints;
  float secondsPerHint = 6.0f;
  int current = -1;

  // The table key of `hint` on `platform`.
  static std::string KeyFor(std::string_view hint, engine::DevicePlatform platform);

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  // Shows the next hint; past the last one the hints are put away.
  void NextHint();

private:
  float shownFor_ = 0.0f;
};

}  // namespace game
