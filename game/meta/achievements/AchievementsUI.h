#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "game/meta/achievements/AchievementPanel.h"
#include "game/meta/achievements/ProfileWindow.h"

namespace game {

class Achievement;

// The one achievements screen of the run, kept across scene loads: it
// loads the achievement and level tables, turns unlocks and level-ups into
// notices, and owns the profile window (landscape or portrait, chosen by
// the screen's shape on its first frame).
class AchievementsUI : public engine::Component {
public:
  static constexpr const char* kTemplate = "templates/ui/AchievementsUI";

  engine::Ref<ProfileWindow> profileWindowHorizontal;
  engine::Ref<ProfileWindow> profileWindowVertical;
  engine::Ref<AchievementPanel> notification;
  // Shows the developer's panel for pushing progress, XP and gold.
  bool debug = false;
  engine::Vector2 scrollPos{0.0f};

  static AchievementsUI* Instance() { return instance_.Get(); }
  // The screen of the run, made from its template the first time.
  static AchievementsUI* Ensure();

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  void ShowProfileWindow();
  void CloseProfileWindow();
  bool profileWindowOpen() const;
  ProfileWindow* profileWindow() const { return profileWindow_.Get(); }
  engine::Canvas* canvas() const { return canvas_.Get(); }

  void ShowNotify(const Achievement& ach);
  void ShowLevelUpNotify(int level);
  void ShopButton_OnClick();
  void LeaderboardButton_OnClick();

private:
  void ChooseLayout();

  static inline engine::Ref<AchievementsUI> instance_;
  engine::Ref<ProfileWindow> profileWindow_;
  engine::Ref<engine::Canvas> canvas_;
  engine::Subscription unlock_, levelUp_;
};

}  // namespace game
