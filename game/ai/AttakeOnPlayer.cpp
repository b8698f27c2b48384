/*
 * Hooks a character's death to the player's reward, points its brain at the player, and removes
 * itself once the life is gone or used up.
 */
#include "game/ai/AttakeOnPlayer.h"

#include "engine/core/GameObject.h"
#include "game/ai/AIChar.h"
#include "game/character/CharLife.h"
#include "game/progress/CharParameters.h"
#include "game/progress/Dostizhenia.h"

namespace game {

void AttakeOnPlayer::Awake() {
  if (CharLife* life = GetComponent<CharLife>()) died_ = life->OnDied.Subscribe([this] { PayTheKill(); });
}

void AttakeOnPlayer::PayTheKill() {
  if (CharParameters* player = CharParameters::inst()) player->AddExp(kKillExperience);
  Dostizhenia::SetKilledPeople(Dostizhenia::KilledPeople() + 1);
  OnAttackerDied.Raise(gameObject());
}

void AttakeOnPlayer::Start() {
  if (AIChar* ai = GetComponent<AIChar>()) {
    CharParameters* player = CharParameters::inst();
    ai->SetAttakedTarged(player != nullptr ? &player->gameObject() : nullptr);
  }
  life_ = GetComponent<CharLife>();
  // Second chance to subscribe when Awake found no life; the Active check keeps one death from
  // paying twice.
  if (!died_.Active() && life_) died_ = life_->OnDied.Subscribe([this] { PayTheKill(); });
}

void AttakeOnPlayer::Update() {
  const CharLife* life = life_.Get();
  // Removes this component, not the character. A deadly hit raises OnDied inside SetDamage, so the
  // kill is already paid by then.
  if (life == nullptr || life->lifes <= 0.0f) engine::Destroy(this);
}

}  // namespace game
