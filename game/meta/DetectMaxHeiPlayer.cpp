/*
 * Compares the object's height with the stored record whenever the timer passes interval, and
 * writes only a higher value.
 */
#include "game/meta/DetectMaxHeiPlayer.h"

#include "engine/core/Time.h"
#include "game/progress/Dostizhenia.h"

namespace game {

void DetectMaxHeiPlayer::Update() {
  t1 += engine::Time::deltaTime();
  if (t1 <= interval) return;
  t1 = 0.0f;
  const float height = transform().position().y;
  if (height > Dostizhenia::MaximumHeight()) Dostizhenia::SetMaximumHeight(height);
}

}  // namespace game
