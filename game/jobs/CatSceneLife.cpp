/*
 * Brackets a cut-scene between two steps. Start hides the panel, switches the player and music off
 * and spawns the scene's UI; Stop, called by the timer or from outside, reverses this once and
 * destroys the scene. A negative `timeLife` goes from Start straight to Stop and skips both the
 * switching off and the switching on.
 */
#include "game/jobs/CatSceneLife.h"

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "game/jobs/DontDestroyCatSceneObject.h"
#include "game/jobs/QuestSystem.h"

namespace game {

void CatSceneLife::Fields(engine::FieldVisitor& v) {
  v("timeLife", timeLife);
  v("QuestUI", QuestUI);
}

void CatSceneLife::Start() {
  if (timeLife < 0.0f) {
    Stop();
    return;
  }
  startTime = engine::Time::time();
  if (engine::GameObject* panel = engine::GameObject::Find("UserPanel")) {
    userPanel_ = panel;
    panel->SetActive(false);
  }
  if (QuestSystem* story = QuestSystem::inst()) story->PlayerSwitchOff();
  SetMusic(false);
  if (QuestUI) {
    engine::GameObject* questPanel = engine::GameObject::Find("QuestPanel");
    curUi = QuestUI.Instantiate(engine::Vector3(0.0f), engine::kIdentityRotation,
                                questPanel ? &questPanel->transform() : nullptr);
  }
  // Registered last, so a scene with a negative `timeLife`, which has returned above, does not
  // become the current one.
  inst_ = this;
}

void CatSceneLife::Update() {
  if (!stopped_ && timeLife >= 0.0f && engine::Time::time() > startTime + timeLife) Stop();
}

void CatSceneLife::SetMusic(bool on) {
  engine::GameObject* music = engine::GameObject::Find("MMusic");
  if (music == nullptr) return;
  if (auto* source = music->GetComponent<engine::AudioSource>()) source->SetEnabled(on);
}

// The marker is another module's component: it is known here by its name.
engine::GameObject* CatSceneLife::PlayerPosition() const {
  engine::GameObject* found = nullptr;
  std::vector<engine::Component*> all;
  gameObject().GetComponentsInChildren(all);
  for (engine::Component* c : all) {
    // The first active marker wins; if there is none, PlayerSwitchOnInPos receives null.
    if (c->TypeName() == "PlayerPosMarker" && c->gameObject().activeInHierarchy()) {
      found = &c->gameObject();
      break;
    }
  }
  return found;
}

void CatSceneLife::Stop() {
  if (stopped_) return;
  // Set first, so a skip and the timer falling in the same frame restore the player only once.
  stopped_ = true;
  if (timeLife >= 0.0f) {
    if (engine::GameObject* panel = userPanel_.Get()) panel->SetActive(true);
    SetMusic(true);
    if (QuestSystem* story = QuestSystem::inst()) story->PlayerSwitchOnInPos(PlayerPosition());
  }
  // The marked children must be detached before Destroy, or they would go with their parent. A
  // marker on the scene's own object does not save it.
  std::vector<DontDestroyCatSceneObject*> kept;
  gameObject().GetComponentsInChildren(kept);
  for (DontDestroyCatSceneObject* marker : kept) {
    if (&marker->gameObject() != &gameObject()) marker->transform().SetParent(nullptr);
  }
  engine::Destroy(&gameObject());
  // The UI was created under QuestPanel, not under the scene, so it needs its own removal.
  if (engine::GameObject* ui = curUi.Get()) engine::Destroy(ui);
}

}  // namespace game
