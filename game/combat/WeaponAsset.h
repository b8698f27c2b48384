#pragma once

#include <vector>

#include "engine/core/TemplateRef.h"
#include "game/character/WeaponID.h"

namespace engine {
class FieldVisitor;
class GameObject;
}  // namespace engine

namespace game {

class Weapon;

// The weapon templates, one per weapon id and in id order, read once from
// the resource "WeaponAsset".
class WeaponAsset {
public:
  std::vector<engine::TemplateRef> weapons;

  void Fields(engine::FieldVisitor& v);

  // An empty list when the resource is missing.
  static WeaponAsset& Instance();

  // The first template whose weapon has this id, or null.
  engine::GameObject* GetWeapon(WeaponID id) const;
  // The weapon of list entry `index`; null for a missing template or one
  // without a weapon.
  const Weapon* WeaponAt(std::size_t index) const;

private:
  void WarnAboutOrder() const;
};

}  // namespace game
