#include "game/ai/FighterRegistry.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/ai/AIChar.h"

namespace game {

FighterRegistry& FighterRegistry::Current() { return engine::Runtime::Current().System<FighterRegistry>(); }

void FighterRegistry::Add(AIChar& fighter) {
  if (std::find(fighters_.begin(), fighters_.end(), &fighter) == fighters_.end()) fighters_.emplace_back(&fighter);
}

void FighterRegistry::Remove(const AIChar& fighter) {
  // A brain being destroyed already reads as gone through its reference.
  std::erase_if(fighters_, [&fighter](const engine::Ref<AIChar>& f) { return !f || f.Get() == &fighter; });
}

int FighterRegistry::count() {
  DropGone();
  return static_cast<int>(fighters_.size());
}

void FighterRegistry::DropGone() {
  std::erase_if(fighters_, [](const engine::Ref<AIChar>& f) { return !f; });
}

bool FighterRegistry::AnyNear(const engine::Vector3& point, float radius, const engine::GameObject& self) {
  // A brain destroyed before it ever woke never got its OnDestroy: its
  // entry reads empty and goes here.
  DropGone();
  const float radiusSquared = radius * radius;
  for (const engine::Ref<AIChar>& ref : fighters_) {
    const engine::Transform& root = ref->transform().root();
    if (&root.gameObject() == &self) continue;
    const engine::Vector3 d = root.position() - point;
    if (glm::dot(d, d) <= radiusSquared) return true;
  }
  return false;
}

}  // namespace game
