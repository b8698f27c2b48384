#pragma once

namespace game {

// Registers the world components (cameras, way points, water, the cars,
// their button and HUD, hydrants) and the car console commands.
void RegisterWorld();

}  // namespace game
