/*
 * Answers which weapons the player owns and moves cartridges between the stock and a magazine.
 * Both kinds of question go through a switch that maps a weapon id to a field of CharParameters,
 * so the numbers live there and not here. NextWeapon walks the weapon list with Switcher as its
 * filter, and the unlimited flag bypasses the stock for both taking and returning.
 */
#include "game/combat/Inventory.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "game/character/Weapon.h"
#include "game/combat/WeaponAsset.h"
#include "game/progress/CharParameters.h"

namespace game {

int* Inventory::OwnershipCounter(CharParameters& params, WeaponID id) {
  switch (id) {
    case WeaponID::knife:
      return &params.inventarKnife;
    case WeaponID::pistol:
      return &params.inventarDEgal;
    case WeaponID::automatic:
      return &params.inventarAk47;
    case WeaponID::shotgun:
      return &params.inventarShotgun;
    case WeaponID::rocketgun:
      return &params.inventarRPG;
    // Bottles use one counter for ownership and stock, so throwing the last one also ends the
    // ownership.
    case WeaponID::molotov:
      return &params.inventarMolotov;
    default:
      return nullptr;
  }
}

int* Inventory::StockCounter(CharParameters& params, WeaponID id) {
  switch (id) {
    case WeaponID::pistol:
      return &params.inventarPatronsPistol;
    case WeaponID::automatic:
      return &params.inventarPatronsVintovka;
    case WeaponID::shotgun:
      return &params.inventarPatronsShotgun;
    case WeaponID::rocketgun:
      return &params.inventarPatronsRockets;
    case WeaponID::molotov:
      return &params.inventarMolotov;
    default:
      return nullptr;
  }
}

bool Inventory::Switcher(WeaponID weaponID) const {
  if (weaponID == WeaponID::noWeapon) return true;
  CharParameters* params = CharParameters::inst();
  const int* flag = params != nullptr ? OwnershipCounter(*params, weaponID) : nullptr;
  if (flag == nullptr) return false;
  // The bottles are the weapon: any left means it is owned. Every other
  // flag counts only as exactly 1.
  return weaponID == WeaponID::molotov ? *flag > 0 : *flag == 1;
}

engine::GameObject* Inventory::GiveWeapon(WeaponID weaponID) const {
  return WeaponAsset::Instance().GetWeapon(weaponID);
}

engine::GameObject* Inventory::NextWeapon(WeaponID currentWeaponID) const {
  const WeaponAsset& asset = WeaponAsset::Instance();
  const auto n = static_cast<long long>(asset.weapons.size());
  long long c = static_cast<long long>(currentWeaponID);
  // One lap at most: a list without bare hands or a gap in it must not spin.
  for (long long step = 0; step < n; ++step) {
    // The double remainder keeps the index in range even for a negative id: with n = 7, c = 6
    // gives 0 and c = -3 gives 5.
    const long long i = ((c + 1) % n + n) % n;
    const Weapon* weapon = asset.WeaponAt(static_cast<std::size_t>(i));
    if (weapon == nullptr) {
      // A gap has no id to go on from, so the walk continues from its position.
      c = i;
      continue;
    }
    // The next step starts from the id the entry carries, so the list is expected to hold each
    // weapon at the index equal to its id. Bare hands always pass Switcher and so end the search.
    c = static_cast<long long>(weapon->weaponID);
    if (Switcher(weapon->weaponID)) return asset.GetWeapon(weapon->weaponID);
  }
  return nullptr;
}

int Inventory::TakeBullets(WeaponID weaponID, int amountNeeded) {
  if (unlimitedStock_) return amountNeeded;
  CharParameters* params = CharParameters::inst();
  if (params == nullptr) return 0;  // no player, no stock to take from
  int* stock = StockCounter(*params, weaponID);
  // A weapon without a stock, such as the knife, gets all it asks for.
  if (stock == nullptr) return amountNeeded;
  // A stock of 5 asked for 12 grants 5; a negative stock or request grants 0, so taking never adds
  // cartridges.
  const int granted = std::clamp(std::min(*stock, amountNeeded), 0, std::numeric_limits<int>::max());
  *stock -= granted;
  return granted;
}

void Inventory::AddBullets(WeaponID weaponID, int amount) {
  // An endless holder took nothing from the player's counters, so nothing may be put back into
  // them.
  if (unlimitedStock_ || amount <= 0) return;
  CharParameters* params = CharParameters::inst();
  int* stock = params != nullptr ? StockCounter(*params, weaponID) : nullptr;
  // The sum stops at the largest int. The test subtracts rather than adds, so it cannot overflow
  // itself, given that amount is above 0 here.
  if (stock == nullptr) return;
  *stock = *stock > std::numeric_limits<int>::max() - amount ? std::numeric_limits<int>::max() : *stock + amount;
}

}  // namespace game
