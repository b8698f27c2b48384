#include "game/world/WaterKill.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/character/CharLife.h"
#include "game/world/CameraFollowCar.h"
#include "game/world/CameraFollowChar.h"
#include "game/world/CarUserControl.h"

namespace game {
namespace {

constexpr float kDrowning = 10000.0f;

template <class T>
void EnableOn(engine::GameObject* go) {
  if (go == nullptr) return;
  if (auto* c = go->GetComponent<T>()) c->SetEnabled(true);
}

}  // namespace

void WaterKill::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& root = other.transform().root().gameObject();
  if (auto* driving = root.GetComponent<CarUserControl>(); driving != nullptr && driving->enabled()) {
    driving->SetEnabled(false);
    SinkPlayersCar(root);
  }
  if (auto* life = root.GetComponent<CharLife>(); life != nullptr && life->enabled()) life->SetDamage(kDrowning, 1.0f);
}

// The sinking car is watched in slow motion from a chase camera, with the
// death text and the restart button over it and the playing controls gone.
void WaterKill::SinkPlayersCar(engine::GameObject& car) {
  engine::GameObject* deathText = engine::GameObject::Find("DeathText");
  EnableOn<engine::Text>(deathText);
  engine::GameObject* restart = engine::GameObject::Find("RestartButtonDeath");
  EnableOn<engine::Image>(restart);
  EnableOn<engine::Button>(restart);
  // The scene holds the Russian text; every other language reads English.
  if (deathText != nullptr && engine::Device::systemLanguage() != "Russian") {
    if (auto* text = deathText->GetComponent<engine::Text>()) text->SetText("You Are Dead");
  }
  engine::Time::SetTimeScale(0.1f);
  if (CameraFollowCar* chase = CameraFollowCar::Inst()) {
    chase->SetEnabled(true);
    chase->SetTarget(car.GetComponent<engine::Rigidbody>());
    chase->dist = 5.0f;
    chase->camera_speed_kof = 10.0f;
    chase->fixet_to_target = true;
  }
  if (CameraFollowChar* follow = CameraFollowChar::inst()) follow->SetEnabled(false);
  if (engine::GameObject* panel = engine::GameObject::Find("UserPanel")) panel->SetActive(false);
}

}  // namespace game
