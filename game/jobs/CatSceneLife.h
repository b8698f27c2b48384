#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRef.h"

namespace game {

// A story cut-scene: while it plays the player, the on-screen controls and
// the music are off; when it ends (after timeLife, or skipped) they return,
// the player stands at the scene's PlayerPosMarker, and the children marked
// DontDestroyCatSceneObject stay in the world. A negative timeLife only
// releases those children.
class CatSceneLife : public engine::Component {
public:
  float timeLife = 28.0f;
  engine::TemplateRef QuestUI;
  float startTime = 0.0f;
  engine::Ref<engine::GameObject> curUi;

  static CatSceneLife* inst() { return inst_.Get(); }

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;
  void Stop();

private:
  static void SetMusic(bool on);
  engine::GameObject* PlayerPosition() const;

  static inline engine::Ref<CatSceneLife> inst_;
  // Found before it is hidden: a hidden object cannot be found by name.
  engine::Ref<engine::GameObject> userPanel_;
  bool stopped_ = false;
};

}  // namespace game
