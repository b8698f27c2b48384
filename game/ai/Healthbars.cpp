#include "game/ai/Healthbars.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ai/HealthbarA.h"
#include "game/character/CharLife.h"

namespace game {
namespace {

bool Present(const engine::GameObject* target) { return target != nullptr && target->activeInHierarchy(); }

bool Gone(const Healthbars::Data& entry) { return !Present(entry.goTarget.Get()); }

}  // namespace

void Healthbars::Fields(engine::FieldVisitor& v) {
  v("barTemplate", barTemplate);
  v("delta", delta);
}

// Every character other than the player gets a bar from the pool in charge
// (the latest one made) as it comes to life.
void Healthbars::Awake() {
  instance_ = this;
  characterEnabled_ = CharLife::OnCharacterEnabled.Subscribe([this](CharLife& life) {
    if (instance() == this) SetTarget_NPS(life.gameObject());
  });
}

void Healthbars::Update() {
  // The bars hang below the pool, which none of their moves moves: one
  // inverse of its matrix per frame serves them all, the very one each
  // bar's own world-to-local step would work out again.
  const engine::Transform& pool = transform();
  const glm::mat4 worldToPool = glm::inverse(pool.localToWorldMatrix());
  for (const Data& entry : listData) {
    engine::GameObject* bar = entry.goHealthBar.Get();
    if (bar == nullptr) continue;
    // Resolved once: every bar of the crowd is placed every frame.
    if (const engine::GameObject* target = entry.goTarget.Get(); Present(target)) {
      const engine::Vector3 at = target->transform().position() + delta;
      engine::Transform& placed = bar->transform();
      if (placed.position() == at) continue;
      if (placed.parent() == &pool && engine::IsFinite(at)) {
        placed.SetLocalPosition(engine::Vector3(worldToPool * glm::vec4(at, 1.0f)));
      } else {
        placed.SetPosition(at);
      }
    } else if (bar->activeSelf()) {
      bar->SetActive(false);
    }
  }
}

void Healthbars::SetTarget_NPS(engine::GameObject& target) {
  auto shown = std::find_if(listData.begin(), listData.end(), [&](const Data& d) { return d.goTarget == &target; });
  if (shown == listData.end()) shown = std::find_if(listData.begin(), listData.end(), Gone);
  if (shown == listData.end()) {
    listData.push_back({nullptr, MakeBar()});
    shown = listData.end() - 1;
  }
  Show(*shown, target);
}

void Healthbars::Show(Data& entry, engine::GameObject& target) {
  entry.goTarget = &target;
  engine::GameObject* bar = entry.goHealthBar.Get();
  if (bar == nullptr) return;
  if (auto* healthbar = bar->GetComponent<HealthbarA>()) healthbar->Bind(target.GetComponent<CharLife>());
  bar->transform().SetPosition(target.transform().position() + delta);
  if (!bar->activeSelf()) bar->SetActive(true);
}

// Without a template the character is still remembered, only never shown.
engine::GameObject* Healthbars::MakeBar() {
  if (!barTemplate) {
    if (!warnedNoTemplate_) engine::Log::Warning("Healthbars: no bar template");
    warnedNoTemplate_ = true;
    return nullptr;
  }
  return barTemplate.Instantiate(transform().position(), engine::kIdentityRotation, &transform());
}

bool Healthbars::HasTarget(const engine::GameObject& target) const {
  return std::any_of(listData.begin(), listData.end(), [&](const Data& d) { return d.goTarget.Get() == &target; });
}

HealthbarA* Healthbars::BarOf(const engine::GameObject& target) const {
  for (const Data& d : listData) {
    if (d.goTarget.Get() == &target && d.goHealthBar) return d.goHealthBar->GetComponent<HealthbarA>();
  }
  return nullptr;
}

}  // namespace game
