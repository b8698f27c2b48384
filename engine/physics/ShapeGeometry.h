#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine {

// Whether a world point lies inside a box, sphere or capsule placed at
// `shapeToWorld`; false for every other shape (meshes have no inside).
bool ShapeContainsPoint(const btCollisionShape& shape, const btTransform& shapeToWorld, const btVector3& point);

enum class ShapeRayResult { kMiss, kHit, kUnsupported };

// Where the segment `from`-`to` first enters a box, sphere or capsule placed
// at `shapeToWorld`: the fraction of the segment and the world normal there.
// Solved exactly, which for these shapes is several times cheaper than
// Bullet's general convex cast. A segment that starts inside never enters.
// kUnsupported for every other shape.
ShapeRayResult RayEntersShape(const btCollisionShape& shape, const btTransform& shapeToWorld, const btVector3& from,
                              const btVector3& to, btScalar& fraction, btVector3& normal);

// Whether the ray straight down from `from` to the height `bottom` surely
// passes by a box, sphere or capsule placed at `shapeToWorld`: beside or
// beyond the shape's world bounds, with room for rounding. A few
// comparisons, where the exact test must bring the ray into the shape's
// space first. False for every other shape and whenever the ray may meet
// the shape.
bool DownRayPassesBy(const btCollisionShape& shape, const btTransform& shapeToWorld, const btVector3& from,
                     btScalar bottom);

enum class ShapeReachResult { kApart, kWithin, kUnsupported };

// Whether the segment `from`-`to` comes within `reach` of a box, sphere or
// capsule placed at `shapeToWorld` (the path of a swept sphere's centre and
// the sphere's radius, say), and the fraction of the segment where it
// first does (0 when it starts within reach). A box counts as its slab box
// grown by `reach`, which takes in a little more round its edges: the
// answer may come early or say kWithin where the true distance is a bit
// more, never late or kApart. kUnsupported for every other shape.
ShapeReachResult SegmentReachesShape(const btCollisionShape& shape, const btTransform& shapeToWorld,
                                     const btVector3& from, const btVector3& to, btScalar reach, btScalar& fraction);

// The pose of a collision object's part: the child of a compound, or the
// object itself.
btTransform PartTransform(const btCollisionObject& object, int childIndex);
const btCollisionShape* PartShape(const btCollisionObject& object, int childIndex);

}  // namespace engine
