/*
 * Loads the list of weapon templates on first use and answers lookups by index or by id. Both go
 * through WeaponAt, which reads the Weapon component of the template's prototype. The pointers
 * handed out therefore refer to the shared prototype and not to a weapon in someone's hand.
 */
#include "game/combat/WeaponAsset.h"

#include <string>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/character/Weapon.h"

namespace game {

void WeaponAsset::Fields(engine::FieldVisitor& v) { v("weapons", weapons); }

// The initializer of the static runs only on the first call, so the order check and its warning
// happen once per run.
WeaponAsset& WeaponAsset::Instance() {
  static WeaponAsset asset = [] {
    WeaponAsset read;
    if (engine::Resources::Locate("WeaponAsset")) engine::Resources::LoadRecord("WeaponAsset", read);
    read.WarnAboutOrder();
    return read;
  }();
  return asset;
}

// Switching steps to the entry whose index follows the current id: a list
// out of id order skips weapons, so say so once.
void WeaponAsset::WarnAboutOrder() const {
  for (std::size_t i = 0; i < weapons.size(); ++i) {
    const Weapon* weapon = WeaponAt(i);
    // A missing weapon counts as out of order too. With ids 0, 2, 1 the loop passes entry 0, warns
    // at entry 1 and returns before entry 2.
    if (weapon != nullptr && static_cast<std::size_t>(weapon->weaponID) == i) continue;
    engine::Log::Warning("WeaponAsset: entry " + std::to_string(i) + " is not the weapon with id " + std::to_string(i) +
                         "; switching weapons will skip some");
    return;
  }
}

const Weapon* WeaponAsset::WeaponAt(std::size_t index) const {
  if (index >= weapons.size()) return nullptr;
  const engine::GameObject* prototype = weapons[index].Prototype();
  return prototype != nullptr ? prototype->GetComponent<Weapon>() : nullptr;
}

engine::GameObject* WeaponAsset::GetWeapon(WeaponID id) const {
  for (std::size_t i = 0; i < weapons.size(); ++i) {
    if (const Weapon* weapon = WeaponAt(i); weapon != nullptr && weapon->weaponID == id) return &weapon->gameObject();
  }
  return nullptr;
}

}  // namespace game
