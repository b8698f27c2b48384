#include "game/ai/HealthbarBase.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/character/CharLife.h"

namespace game {

void HealthbarBase::Fields(engine::FieldVisitor& v) {
  v("healthbar", healthbar);
  v("inWorld", inWorld);
  v("showTime", showTime);
  v("disappearingTime", disappearingTime);
  v("dObj", dObj);
}

void HealthbarBase::CollectImages() {
  healthImages.clear();
  for (engine::Image* image : gameObject().GetComponentsInChildren<engine::Image>(true))
    healthImages.emplace_back(image);
}

// Invisible until the first hit.
void HealthbarBase::Start() {
  started_ = true;
  Subscribe();
  SetAlpha(0.0f);
}

// Before the first frame the subscription waits for Start, where the life
// to show is settled.
void HealthbarBase::OnEnable() {
  if (started_) Subscribe();
}

void HealthbarBase::OnDisable() { Unsubscribe(); }

void HealthbarBase::Subscribe() {
  subscription_.Cancel();
  if (CharLife* life = dObj.Get()) {
    subscription_ =
        life->OnHealthChanged.Subscribe([this](float current, float max) { UpdateHealthBar(current, max); });
  }
}

void HealthbarBase::UpdateHealthBar(float currentHP, float maxHP) {
  if (engine::Image* fill = healthbar.Get()) fill->SetFillAmount(maxHP != 0.0f ? currentHP / maxHP : 0.0f);
  StopFade();
  fade_ = StartCoroutine(Fade());
}

void HealthbarBase::StopFade() {
  if (fade_) StopCoroutine(fade_);
  fade_ = {};
}

void HealthbarBase::SetAlpha(float alpha) {
  for (const engine::Ref<engine::Image>& image : healthImages) {
    if (engine::Image* i = image.Get()) i->SetAlpha(alpha);
  }
}

void HealthbarBase::FaceCamera() {
  const engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return;
  engine::Transform& t = transform();
  const engine::Vector3 away = t.position() - camera->transform().position();
  t.SetRotation(engine::LookRotation(away, engine::Vector3(0.0f, 1.0f, 0.0f), t.rotation()));
}

// Ends nearly, not exactly, transparent: the last alpha is the one for the
// last step before the fade's end. Hiding the bar's object ends the
// sequence with it.
engine::Coroutine HealthbarBase::Fade() {
  SetAlpha(1.0f);
  co_await engine::WaitForSeconds(showTime);
  for (float t = 0.0f; t < disappearingTime; t += engine::Time::deltaTime()) {
    SetAlpha(1.0f - t / disappearingTime);
    co_await engine::NextFrame();
  }
  fade_ = {};
}

}  // namespace game
