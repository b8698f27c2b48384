/*
 * Claims a marker once at start; mark stays null when none is free.
 */
#include "game/world/MarkObjOnMiniMap.h"

#include "engine/core/GameObject.h"
#include "game/world/MiniMapMark.h"

namespace game {

void MarkObjOnMiniMap::Start() { mark = MiniMapMark::Claim(gameObject()); }

}  // namespace game
