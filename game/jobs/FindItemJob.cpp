/*
 * Gives the cache on the player's first touch: the items go straight into the CharParameters
 * counters, then the parent quest is completed.
 */
#include "game/jobs/FindItemJob.h"

#include "engine/core/Fields.h"
#include "engine/physics/Collider.h"
#include "game/jobs/BaseQuest.h"
#include "game/jobs/JobsPlayer.h"
#include "game/progress/CharParameters.h"

namespace game {

void FindItemJob::Fields(engine::FieldVisitor& v) {
  v("typeItem", typeItem);
  v("itemCount", itemCount);
}

void FindItemJob::OnTriggerEnter(engine::Collider& other) {
  // Every limb of the player enters: the cache is given once.
  if (found_ || !IsPlayerCollider(other)) return;
  CharParameters* player = CharParameters::inst();
  // Leaves before `found_` is set, so the cache can still be taken on a later touch.
  if (player == nullptr) return;
  found_ = true;
  switch (typeItem) {
    case TYPE_ITEM::MOLOTOV:
      player->inventarMolotov += itemCount;
      break;
    case TYPE_ITEM::GRENADES:
      player->inventarGrenades += itemCount;
      break;
    case TYPE_ITEM::AUTOMATIC:
      // Set, not added, so a second find changes nothing here; `itemCount` goes to the other
      // counter, turning 30 into 40 with the default 10.
      player->inventarAk47 = 1;
      player->inventarPatronsVintovka += itemCount;
      break;
    case TYPE_ITEM::NONE:
      break;
  }
  if (BaseQuest* quest = GetComponentInParent<BaseQuest>()) quest->Completed(true);
}

}  // namespace game
