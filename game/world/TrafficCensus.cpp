/*
 * Sorts every car in the scene into parked, stuck, off the graph or driving. Start copies the way
 * point links into line segments; each sample then measures AI cars against them and adds the
 * elapsed time to per-car spells, which persist between samples while the counts are rebuilt.
 * Start has to run before the first sample, or there are no lanes to measure against.
 */
#include "game/world/TrafficCensus.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/vehicles/CarAIDriver.h"
#include "engine/vehicles/CarController.h"
#include "game/world/CarWayPoint.h"
#include "game/world/PedestrianLook.h"

namespace game {
namespace {

float PlanarDistanceToSegment(const engine::Vector3& p, const engine::Vector3& a, const engine::Vector3& b) {
  const engine::Vector2 pa(p.x - a.x, p.z - a.z), ab(b.x - a.x, b.z - a.z);
  const float len2 = glm::dot(ab, ab);
  // Clamping keeps the nearest point within the segment; a segment of zero length is treated as
  // the point a.
  const float t = len2 > 0.0f ? std::clamp(glm::dot(pa, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(pa - ab * t);
}

bool DrivenByAI(const engine::GameObject& car) {
  const auto* driver = car.GetComponent<engine::CarAIDriver>();
  const auto* controller = car.GetComponent<engine::CarController>();
  return driver != nullptr && driver->isActiveAndEnabled() && controller != nullptr && controller->AIController;
}

}  // namespace

void TrafficCensus::Fields(engine::FieldVisitor& v) {
  v("stuckAfter", stuckAfter);
  v("offGraphAfter", offGraphAfter);
  v("offGraphDistance", offGraphDistance);
}

void TrafficCensus::Start() {
  lanes_.clear();
  for (const CarWayPoint* point : engine::FindObjectsOfType<CarWayPoint>()) {
    for (const engine::Ref<CarWayPoint>& next : point->list_otm) {
      // Positions are copied, so way points moved later do not move the lanes.
      if (next) lanes_.push_back({point->transform().position(), next->transform().position()});
    }
  }
}

void TrafficCensus::Update() {
  sinceSample_ += engine::Time::deltaTime();
  if (sinceSample_ < kSampleInterval) return;
  // Passes the time really elapsed, which can exceed the interval on a slow frame.
  Sample(sinceSample_);
  sinceSample_ = 0.0f;
}

// Returns infinity when there are no lanes.
float TrafficCensus::DistanceToGraph(const engine::Vector3& point) const {
  float best = std::numeric_limits<float>::infinity();
  for (const Lane& lane : lanes_) best = std::min(best, PlanarDistanceToSegment(point, lane.from, lane.to));
  return best;
}

// The reference holds only until the next call, because adding a car may reallocate the list.
TrafficCensus::Watched& TrafficCensus::Watch(engine::GameObject& car) {
  for (Watched& w : watched_) {
    if (w.car.Get() == &car) return w;
  }
  watched_.push_back({engine::Ref<engine::GameObject>(&car)});
  return watched_.back();
}

void TrafficCensus::Sample(float elapsed) {
  counts_ = {};
  for (Watched& w : watched_) w.seen = false;
  for (engine::CarController* controller : engine::FindObjectsOfType<engine::CarController>()) {
    engine::GameObject& car = controller->gameObject();
    if (!DrivenByAI(car)) {
      ++counts_.parked;
      continue;
    }
    Watched& w = Watch(car);
    w.seen = true;
    // A single sample at or above the standing speed resets the spell to zero.
    w.standing = controller->speed() < kStandingSpeed ? w.standing + elapsed : 0.0f;
    w.offGraph = DistanceToGraph(car.transform().position()) > offGraphDistance ? w.offGraph + elapsed : 0.0f;
    longestStanding_ = std::max(longestStanding_, w.standing);
    longestOffGraph_ = std::max(longestOffGraph_, w.offGraph);
    // Stuck is tested first, so a car both stuck and off the graph counts once, as stuck. One that
    // has stood for less than `stuckAfter` still counts as driving.
    if (w.standing >= stuckAfter) {
      ++counts_.stuck;
    } else if (w.offGraph >= offGraphAfter) {
      ++counts_.offGraph;
    } else {
      ++counts_.driving;
    }
  }
  // Forgets cars that are gone or no longer driven by the AI; one that returns starts from zero.
  std::erase_if(watched_, [](const Watched& w) { return !w.seen; });
  counts_.pedestrians = static_cast<int>(engine::FindObjectsOfType<PedestrianLook>().size());
}

std::string TrafficCensus::Describe() const {
  char text[160];
  // Five ints of up to 11 characters plus about 53 of text fit well within the buffer.
  std::snprintf(text, sizeof text, "cars driving %d parked %d stuck %d off-graph %d; pedestrians %d", counts_.driving,
                counts_.parked, counts_.stuck, counts_.offGraph, counts_.pedestrians);
  return text;
}

}  // namespace game
