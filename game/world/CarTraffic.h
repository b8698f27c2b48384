#pragma once

namespace engine {
class GameObject;
}

namespace game {

class CarWayPoint;

// Switching a city car between parked and traffic. A car comes from its
// template parked: engine off, locked against control, AI driver off.
//
// Puts the car into traffic: its AI driver follows the road graph from
// `first` (each way point hands over to its GetNext), engine running.
// False when the car has no car controller or AI driver.
bool StartTraffic(engine::GameObject& car, CarWayPoint* first);
// Parks a traffic car where it is: AI off, engine off, locked.
void ParkCar(engine::GameObject& car);

}  // namespace game
