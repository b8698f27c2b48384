#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class AchievementsUI;

// The developer's panel over the game while the achievements screen's
// `debug` is set: a list with one button per achievement (a press adds 1 to
// its progress), a button that adds 10000 XP and one that adds 10000 gold.
// Labels are rewritten only when a number they show changed.
class AchievementsDebugPanel : public engine::Component {
public:
  static constexpr int kXpStep = 10000;
  static constexpr int kGoldStep = 10000;

  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::GameObject> list;
  engine::TemplateRef rowTemplate;
  engine::Ref<engine::Button> xpButton;
  engine::Ref<engine::Button> goldButton;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;

  // The labels as the panel shows them.
  static std::string RowCaption(const std::string& id, int progress, int target);
  static std::string XpCaption();
  static std::string GoldCaption();

private:
  void Build();
  void Refresh(bool force);

  struct Row {
    engine::Ref<engine::Text> label;
    engine::Subscription click;
    int progress = -1;
  };
  std::vector<Row> rows_;
  engine::Subscription xpClick_, goldClick_;
  int shownXp_ = -1, shownLevel_ = -1, shownGold_ = -1;
};

}  // namespace game
