#include "game/ai/AttakeOnPlayer.h"

#include "engine/core/GameObject.h"
#include "game/ai/AIChar.h"
#include "game/progress/CharLife.h"
#include "game/progress/CharParameters.h"

namespace game {

void AttakeOnPlayer::Start() {
  if (AIChar* ai = GetComponent<AIChar>()) {
    CharParameters* player = CharParameters::inst();
    ai->SetAttakedTarged(player != nullptr ? &player->gameObject() : nullptr);
  }
  life_ = GetComponent<CharLife>();
}

void AttakeOnPlayer::Update() {
  const CharLife* life = life_.Get();
  if (life == nullptr || life->lifes <= 0.0f) engine::Destroy(this);
}

}  // namespace game
