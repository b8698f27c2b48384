/*
 * Refills the HUD bars ten times a second. Start() finds the image and starts the timer; each
 * Refresh() asks the subclass for its fraction, which comes from a cached component on the
 * player's object.
 */
#include "game/meta/profile/PlayerIndicators.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/character/CharLife.h"
#include "game/character/ThirdPersonCharacter.h"
#include "game/progress/CharParameters.h"

namespace game {
namespace {

// Looks the component up only while the cached reference is empty; gives null when there are no
// player parameters.
template <class T>
T* PlayerComponent(engine::Ref<T>& cached) {
  if (!cached) {
    if (const CharParameters* params = CharParameters::inst()) cached = params->GetComponent<T>();
  }
  return cached.Get();
}

}  // namespace

void PlayerIndicator::Fields(engine::FieldVisitor& v) { v("rt", rt); }

void PlayerIndicator::Start() {
  if (!rt) rt = GetComponent<engine::Image>();
  Refresh();
  InvokeRepeating(
      "Refresh", [this] { Refresh(); }, kPeriod, kPeriod);
}

void PlayerIndicator::Refresh() {
  engine::Image* bar = rt.Get();
  if (bar == nullptr) return;
  const float fill = Fill();
  // A negative fraction leaves the last shown fill in place.
  if (fill >= 0.0f) bar->SetFillAmount(fill);
}

float LifeIndicator::Fill() {
  const CharLife* life = PlayerComponent(cl);
  const CharParameters* params = CharParameters::inst();
  if (life == nullptr || params == nullptr || params->max_health <= 0.0f) return -1.0f;
  // Full life is 100 per unit of max_health: 75 life with max_health 1.5 gives 0.5.
  return life->lifes / (100.0f * params->max_health);
}

float StaminaIndicator::Fill() {
  const ThirdPersonCharacter* controller = PlayerComponent(cl);
  const CharParameters* params = CharParameters::inst();
  if (controller == nullptr || params == nullptr || params->max_stamina <= 0.0f) return -1.0f;
  return controller->staminaParam / params->max_stamina;
}

}  // namespace game
