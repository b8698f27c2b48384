#pragma once

namespace game {

// Registers the world components built so far ("CameraFollowCar",
// "CameraFollowChar", "CarUserControl") and the city's people (RegisterAi:
// fighters, protected persons, health bars).
void RegisterWorld();

}  // namespace game
