#include "game/ai/HealthbarA.h"

#include "engine/core/GameObject.h"
#include "game/character/CharLife.h"

namespace game {

void HealthbarA::Awake() { CollectImages(); }

void HealthbarA::Update() {
  if (inWorld) FaceCamera();
}

// A hidden bar must not light up again with a fade left over from its
// previous character.
void HealthbarA::OnDisable() {
  HealthbarBase::OnDisable();
  StopFade();
}

void HealthbarA::Bind(CharLife* life) {
  dObj = life;
  if (isActiveAndEnabled()) Subscribe();
}

void HealthbarA::UpdateHealthBar(float currentHP, float maxHP) {
  if (!gameObject().activeSelf()) gameObject().SetActive(true);
  HealthbarBase::UpdateHealthBar(currentHP, maxHP);
}

}  // namespace game
