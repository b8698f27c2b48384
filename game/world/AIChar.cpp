/*
 * Exposes three of the fighter's fields by name; t1 is left out.
 */
#include "game/world/AIChar.h"

#include "engine/core/Fields.h"

namespace game {

void AIChar::Fields(engine::FieldVisitor& v) {
  v("fighting_mode_ai", fighting_mode_ai);
  v("speed", speed);
  v("interval", interval);
}

}  // namespace game
