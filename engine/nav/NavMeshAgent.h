#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Plans a way over the navigation mesh for the object it sits on and says
// where to go next. It never moves or turns the object: whatever drives the
// body (a character controller) takes `desiredVelocity` as its input.
class NavMeshAgent : public Component {
public:
  // Length of the desired velocity while on the way.
  float speed = 1.0f;
  // Closer than this to the destination the agent wants to stand.
  float stoppingDistance = 0.5f;
  // A destination that moved less than this keeps the planned path.
  float repathDistance = 0.5f;

  void Fields(FieldVisitor& v) override;

  // False when the destination or the agent is off the mesh (the agent
  // then wants to stand).
  bool SetDestination(const Vector3& destination);
  void ResetPath();
  bool hasPath() const { return !corners_.empty(); }
  const Vector3& destination() const { return destination_; }
  // The planned corners, from where the agent stood to the destination.
  const std::vector<Vector3>& path() const { return corners_; }
  // Horizontal metres left along the path from the object's position.
  float remainingDistance() const;
  // Towards the next corner at `speed`, zero once within the stopping
  // distance or without a path. Horizontal.
  Vector3 desiredVelocity();

private:
  void DropPassedCorners(const Vector3& here);

  std::vector<Vector3> corners_;
  std::size_t next_ = 0;
  Vector3 destination_{0.0f};
  bool planned_ = false;
};

}  // namespace engine
