#pragma once

namespace game {

// Registers the world components built so far: "AIChar", "AttakeOnPlayer",
// "Healthbars", "CameraFollowCar", "CameraFollowChar", "CarUserControl".
void RegisterWorld();

}  // namespace game
