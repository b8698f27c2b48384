/*
 * Passes a film request along a chain of events: entering the trigger opens the offer, yes raises
 * OnViewCinima, the trigger answers with its own OnShowCinima, and the job completes its quest.
 * The job finds the cinemas through the static `listCinimas`, which triggers join when enabled and
 * leave when disabled. It therefore hears only those listed at the moment it is enabled itself.
 */
#include "game/jobs/Cinima.h"

#include <string>

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "game/jobs/BaseQuest.h"
#include "game/jobs/JobsPlayer.h"

namespace game {

void UICinimaMessage::Fields(engine::FieldVisitor& v) {
  v("yesButton", yesButton);
  v("exitButton", exitButton);
}

void UICinimaMessage::Start() {
  if (engine::Button* yes = yesButton.Get()) yesClick_ = yes->onClick.Subscribe([this] { OnClickYes(); });
  if (engine::Button* exit = exitButton.Get()) exitClick_ = exit->onClick.Subscribe([this] { OnClickExit(); });
}

void UICinimaMessage::OnClickExit() { engine::Destroy(&transform().root().gameObject()); }

void UICinimaMessage::OnClickYes() {
  // An earlier click may already have closed the offer; the check keeps a second yes from raising
  // the event again.
  if (IsDestroyed()) return;
  OnViewCinima.Raise();
  OnClickExit();
}

void CinimaTrigger::Fields(engine::FieldVisitor& v) { v("limitTime", limitTime); }

void CinimaTrigger::OnEnable() { listCinimas.emplace_back(this); }

void CinimaTrigger::OnDisable() {
  // Sweeps out references whose trigger is gone along with this one.
  std::erase_if(listCinimas, [this](const engine::Ref<CinimaTrigger>& t) { return !t || t.Get() == this; });
}

void CinimaTrigger::OnTriggerEnter(engine::Collider& other) {
  const engine::GameObject* player = PlayerObject();
  if (player == nullptr || &other.transform().root().gameObject() != player) return;
  const float now = engine::Time::time();
  // A `lastTime` of 0 means nothing was offered yet, so the first entry passes. With a limit of
  // 60, an entry accepted at 100 blocks others until 160.
  if (lastTime != 0.0f && now - lastTime < limitTime) return;
  lastTime = now;
  if (engine::FindObjectOfType<UICinimaMessage>() != nullptr) return;
  const engine::TemplateRef message{std::string(kMessageFolder) + goNameMessage};
  engine::GameObject* shown = message.Instantiate(engine::Vector3(0.0f), engine::kIdentityRotation);
  if (shown == nullptr) return;
  shown->SetActive(true);
  m_UICinimaMessage = shown->GetComponentInChildren<UICinimaMessage>();
  if (UICinimaMessage* offer = m_UICinimaMessage.Get())
    viewed_ = offer->OnViewCinima.Subscribe([this] { OnShowCinimaFromMessage(); });
}

void CinimaJob::OnEnable() {
  // Old subscriptions go first, so enabling again leaves one per listed trigger.
  shows_.clear();
  for (const auto& trigger : CinimaTrigger::listCinimas) {
    if (CinimaTrigger* cinema = trigger.Get())
      shows_.push_back(cinema->OnShowCinima.Subscribe([this] { OnShowCinim(); }));
  }
}

void CinimaJob::OnDisable() { shows_.clear(); }

void CinimaJob::OnShowCinim() {
  if (BaseQuest* quest = GetComponentInParent<BaseQuest>()) quest->Completed(true);
}

}  // namespace game
