#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRef.h"

namespace game {

// The story: steps 0 to 9 of cut-scenes and simple goals, each ending with
// QuestComplite. Only steps 3 and 9 are saved ("QuestSystemProgress"), so a
// story left anywhere else resumes from the last of those.
class QuestSystem : public engine::Component {
public:
  static constexpr const char* kProgressKey = "QuestSystemProgress";
  static constexpr int kCheckpoint = 3;

  std::vector<engine::TemplateRef> catScene;
  int progress = 0;
  int end_progress = 9;
  engine::Ref<engine::GameObject> userUI;
  engine::Ref<engine::GameObject> cameraMain;
  engine::Ref<engine::GameObject> playerMain;

  static QuestSystem* inst() { return inst_.Get(); }

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;

  void QuestComplite();
  void PlayerSwitchOff();
  void PlayerSwitchOn();
  void PlayerSwitchOnInPos(engine::GameObject* pos);
  int End_progress() const { return end_progress; }

private:
  // Creates the template of the current step (none for step 1, whose goal
  // the first cut-scene leaves behind).
  void Work();
  void Create(std::size_t entry);

  static inline engine::Ref<QuestSystem> inst_;
};

}  // namespace game
