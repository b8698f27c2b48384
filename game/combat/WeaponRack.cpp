/*
 * Stocks up the player through the counters that Inventory returns for his CharParameters. The
 * rack keeps no record of visits, so each time the player enters it tops him up again.
 */
#include "game/combat/WeaponRack.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/combat/Inventory.h"
#include "game/progress/CharParameters.h"

namespace game {

void WeaponRack::Fields(engine::FieldVisitor& v) { v("ammo", ammo); }

void WeaponRack::OnTriggerEnter(engine::Collider& other) {
  CharParameters* params = other.transform().root().gameObject().GetComponent<CharParameters>();
  // Having CharParameters is not enough: it must be the very instance that inst() returns.
  if (params == nullptr || params != CharParameters::inst()) return;
  for (const WeaponID id : {WeaponID::knife, WeaponID::pistol, WeaponID::automatic, WeaponID::shotgun,
                            WeaponID::rocketgun, WeaponID::molotov}) {
    // An id without a stock counter is skipped. With `ammo` at 60, a stock of 20 becomes 60 and
    // one of 90 stays.
    if (int* stock = Inventory::StockCounter(*params, id)) *stock = std::max(*stock, ammo);
    // The bottles are their own ownership, counted above.
    if (id != WeaponID::molotov) *Inventory::OwnershipCounter(*params, id) = 1;
  }
  engine::Log::Info("weapon rack: every weapon and " + std::to_string(ammo) + " rounds each");
}

}  // namespace game
