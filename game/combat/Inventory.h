#pragma once

#include "engine/core/Component.h"
#include "game/combat/WeaponID.h"

namespace engine {
class GameObject;
}

namespace game {

class CharParameters;

// The holder's one door to weapon ownership and the ammunition stock, both
// counters of the player's parameters. Hostile fighters carry one too; for
// them the stock never runs out.
class Inventory : public engine::Component {
public:
  // The template of the next owned weapon after `currentWeaponID`, in id
  // order and wrapping; null when the list holds no owned weapon.
  engine::GameObject* NextWeapon(WeaponID currentWeaponID) const;
  bool Switcher(WeaponID weaponID) const;
  engine::GameObject* GiveWeapon(WeaponID weaponID) const;
  // Cartridges out of the stock for a magazine: at most `amountNeeded`,
  // never more than the stock holds, never below 0.
  int TakeBullets(WeaponID weaponID, int amountNeeded);
  // An unspent magazine back into the stock.
  void AddBullets(WeaponID weaponID, int amount);

  // The ownership flag and the stock counter of a weapon; null where it has
  // none (bare hands own themselves; knife and bare hands use no stock).
  static int* OwnershipCounter(CharParameters& params, WeaponID id);
  static int* StockCounter(CharParameters& params, WeaponID id);

private:
  bool UnlimitedStock() const;
};

}  // namespace game
