#pragma once

namespace game {

// Registers the world components built so far ("CameraFollowCar",
// "CameraFollowChar", "CarUserControl", "WaterKill", "CarWayPoint").
void RegisterWorld();

}  // namespace game
