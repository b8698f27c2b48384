/*
 * Schedules the removal once at the start, so later changes to `lifeTime` have no effect.
 */
#include "game/combat/TimedRemoval.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace game {

void TimedRemoval::Fields(engine::FieldVisitor& v) { v("lifeTime", lifeTime); }

void TimedRemoval::Start() { engine::Destroy(&gameObject(), lifeTime); }

}  // namespace game
