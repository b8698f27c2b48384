#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class Achievement;

// One achievement's row in the profile window: name, description, a
// progress bar, the row's colour by whether it is unlocked, and the button
// that claims its gold. Every widget but the row's own image may be absent.
class AchievementPanel : public engine::Component {
public:
  engine::Ref<engine::Text> nameField;
  engine::Ref<engine::Text> descriptionField;
  engine::Color lockedColor{0.25f, 0.27f, 0.32f, 0.95f};
  engine::Color unlockedColor{0.2f, 0.45f, 0.3f, 0.95f};
  engine::Ref<engine::Button> rewardButton;
  engine::Ref<engine::Image> progressImage;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;

  void Setup(const Achievement& ach);
  // The achievement shown; null before Setup (or once the table is gone).
  Achievement* achievement() const;

private:
  void Claim();

  std::string achievementId_;
  engine::Subscription rewardClick_;
};

}  // namespace game
