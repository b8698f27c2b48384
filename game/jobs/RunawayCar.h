#pragma once

namespace engine {
class GameObject;
}

namespace game {

class CarWayPoint;

// A way point of the scene to start a runaway car at, drawn from all but
// the last one (with a single point, that one); null when there is none.
CarWayPoint* PickRunawayStart();

// Sends a car off from `start`: turned towards the point's first successor,
// its AI driver on and aiming at `start`, rolling forward at 10 m/s.
void LaunchRunawayCar(engine::GameObject& car, CarWayPoint& start);

}  // namespace game
