#pragma once

#include "engine/core/Component.h"
#include "game/character/WeaponID.h"

namespace engine {
class GameObject;
}

namespace game {

// What a character's controller draws its weapons and cartridges from. The
// combat subsystem's inventory is the one kind; the controller knows it only
// through this, so characters stand below the weapons they carry.
class WeaponStock : public engine::Component {
public:
  // The template of the next owned weapon after `currentWeaponID`; null
  // when none is owned.
  virtual engine::GameObject* NextWeapon(WeaponID currentWeaponID) const = 0;
  virtual engine::GameObject* GiveWeapon(WeaponID weaponID) const = 0;
  // Cartridges out of the stock for a magazine: at most `amountNeeded`.
  virtual int TakeBullets(WeaponID weaponID, int amountNeeded) = 0;
  // An unspent magazine back into the stock.
  virtual void AddBullets(WeaponID weaponID, int amount) = 0;
};

}  // namespace game
