/*
 * Claims a marker when enabled and gives it back when disabled; clearing the marker's target is
 * what frees it.
 */
#include "game/world/IndicateObjOnMap.h"

#include "engine/core/GameObject.h"
#include "game/world/MiniMapMark.h"

namespace game {

void IndicateObjOnMap::OnEnable() { mark = MiniMapMark::Claim(gameObject()); }

void IndicateObjOnMap::OnDisable() { Release(); }

void IndicateObjOnMap::Release() {
  if (mark) mark->target = nullptr;
  mark = nullptr;
}

}  // namespace game
