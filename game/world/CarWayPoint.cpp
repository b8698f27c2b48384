#include "game/world/CarWayPoint.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace game {

void CarWayPoint::Fields(engine::FieldVisitor& v) { v("list_otm", list_otm); }

// A successor destroyed at run time (an authoring slip, or a point removed
// with its road piece) is skipped rather than handed to a car as a target
// that no longer exists; counting first keeps the choice uniform among the
// living ones without allocating.
CarWayPoint* CarWayPoint::GetNext() {
  int alive = 0;
  for (const engine::Ref<CarWayPoint>& next : list_otm) {
    if (next) ++alive;
  }
  if (alive == 0) return nullptr;
  int pick = engine::Random::Range(0, alive);
  for (const engine::Ref<CarWayPoint>& next : list_otm) {
    if (!next) continue;
    if (pick-- == 0) return next.Get();
  }
  return nullptr;
}

CarWayPoint* CarWayPoint::CloneWaypoint() {
  engine::Transform& here = transform();
  engine::GameObject* copy = engine::Instantiate(gameObject(), here.position(), here.rotation(), here.parent());
  copy->SetName("Waypoint");
  CarWayPoint* point = copy->GetComponent<CarWayPoint>();
  point->list_otm.clear();
  list_otm.emplace_back(point);
  return point;
}

}  // namespace game
