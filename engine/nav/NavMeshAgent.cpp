/*
 * Holds a planned corner list for one object and derives a steering velocity from it.
 * SetDestination fills corners_ from the current navigation mesh and resets next_, the index of
 * the corner being approached. desiredVelocity then moves next_ forward as the object gets near
 * each corner, so it has to be called regularly while the object moves.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMeshSystem.h"

namespace engine {
namespace {

// A corner counts as passed this close (horizontally): the body's own
// steering never hits a point exactly.
constexpr float kCornerReached = 0.3f;

float FlatDistance(const Vector3& a, const Vector3& b) { return glm::length(Vector2(a.x - b.x, a.z - b.z)); }

}  // namespace

void NavMeshAgent::Fields(FieldVisitor& v) {
  v("speed", speed);
  v("stoppingDistance", stoppingDistance);
  v("repathDistance", repathDistance);
}

bool NavMeshAgent::SetDestination(const Vector3& destination) {
  // Compares with the destination last planned for, not the last one asked for, so small moves add
  // up until they trigger a new plan.
  if (planned_ && hasPath() && glm::distance(destination, destination_) < repathDistance) return true;
  destination_ = destination;
  planned_ = true;
  next_ = 0;
  const NavMesh& mesh = Runtime::Current().System<NavMeshSystem>().Current();
  if (!mesh.FindPath(transform().position(), destination, corners_)) {
    corners_.clear();
    return false;
  }
  return true;
}

void NavMeshAgent::ResetPath() {
  corners_.clear();
  next_ = 0;
  planned_ = false;
}

// Stops at the last corner, so next_ stays a valid index while there is a path.
void NavMeshAgent::DropPassedCorners(const Vector3& here) {
  while (next_ + 1 < corners_.size() && FlatDistance(here, corners_[next_]) < kCornerReached) ++next_;
}

// From (0, 0) with corners (3, 0) and (3, 4) left, this gives 3 + 4 = 7.
float NavMeshAgent::remainingDistance() const {
  if (corners_.empty()) return 0.0f;
  Vector3 from = transform().position();
  float total = 0.0f;
  for (std::size_t i = next_; i < corners_.size(); ++i) {
    total += FlatDistance(from, corners_[i]);
    from = corners_[i];
  }
  return total;
}

Vector3 NavMeshAgent::desiredVelocity() {
  if (corners_.empty()) return Vector3(0.0f);
  const Vector3 here = transform().position();
  // Comes first because the remaining distance and the direction both start from next_.
  DropPassedCorners(here);
  if (remainingDistance() <= stoppingDistance) return Vector3(0.0f);
  Vector3 toward = corners_[next_] - here;
  toward.y = 0.0f;
  const float length = glm::length(toward);
  // Standing exactly on the corner gives length 0, which must not be divided by.
  return length > 0.0f ? toward / length * speed : Vector3(0.0f);
}

}  // namespace engine
