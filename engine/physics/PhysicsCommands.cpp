/*
 * Adds two text commands to the console that query the current physics world: one prints its
 * counters on a single line, the other casts one ray and answers with the name and distance of
 * what it hit.
 */
#include "engine/physics/PhysicsCommands.h"

#include <cstdio>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void RegisterPhysicsCommands() {
  Console::Register("phys stats", "", [](const ConsoleArgs& a) {
    a.Expect(0, "phys stats");
    const PhysicsStats s = Physics::World().stats();
    char line[160];
    std::snprintf(line, sizeof line, "bodies %d colliders %d contacts %d step %.3f ms", s.bodies, s.colliders,
                  s.contacts, s.lastStepMilliseconds);
    return std::string(line);
  });
  Console::Register("raycast", "X Y Z DX DY DZ LEN", [](const ConsoleArgs& a) {
    a.Expect(7, "raycast X Y Z DX DY DZ LEN");
    const Vector3 origin(a.Float(0, "X"), a.Float(1, "Y"), a.Float(2, "Z"));
    const Vector3 direction(a.Float(3, "DX"), a.Float(4, "DY"), a.Float(5, "DZ"));
    const float length = a.Float(6, "LEN");
    if (!IsFinite(origin) || !IsFinite(direction)) throw ConsoleError("the ray must be finite");
    // Any other length of direction will do, as the cast does not need it normalised: 0 0 2 aims
    // the same way as 0 0 1.
    if (direction == Vector3(0.0f)) throw ConsoleError("DX DY DZ must not all be zero");
    // Negated so that NaN, which fails every comparison, is refused along with zero and negatives;
    // infinity passes and means an unlimited cast.
    if (!(length > 0.0f)) throw ConsoleError("LEN must be positive");
    RaycastHit hit;
    // With no mask given, colliders on the "Ignore Raycast" layer are passed over. A miss is a
    // normal answer, not a ConsoleError.
    if (!Physics::Raycast(origin, direction, hit, length)) return std::string("none");
    char distance[32];
    std::snprintf(distance, sizeof distance, "%.3f", hit.distance);
    return hit.collider->gameObject().name() + " " + distance;
  });
}

}  // namespace engine
