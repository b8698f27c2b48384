#pragma once

#include "game/character/WeaponStock.h"

namespace game {

class CharParameters;

// The holder's one door to weapon ownership and the ammunition stock, both
// counters of the player's parameters. Hostile fighters carry one too; for
// them the stock never runs out.
class Inventory : public WeaponStock {
public:
  // The template of the next owned weapon after `currentWeaponID`, in id
  // order and wrapping; null when the list holds no owned weapon.
  engine::GameObject* NextWeapon(WeaponID currentWeaponID) const override;
  bool Switcher(WeaponID weaponID) const;
  engine::GameObject* GiveWeapon(WeaponID weaponID) const override;
  // Cartridges out of the stock for a magazine: at most `amountNeeded`,
  // never more than the stock holds, never below 0.
  int TakeBullets(WeaponID weaponID, int amountNeeded) override;
  // An unspent magazine back into the stock.
  void AddBullets(WeaponID weaponID, int amount) override;
  // A fighter's brain makes its stock endless while it thinks.
  void SetUnlimitedStock(bool unlimited) { unlimitedStock_ = unlimited; }

  // The ownership flag and the stock counter of a weapon; null where it has
  // none (bare hands own themselves; knife and bare hands use no stock).
  static int* OwnershipCounter(CharParameters& params, WeaponID id);
  static int* StockCounter(CharParameters& params, WeaponID id);

private:
  bool unlimitedStock_ = false;
};

}  // namespace game
