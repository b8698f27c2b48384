#pragma once

namespace game {

// Registers the components the generated city needs beyond the other world
// pieces: "CarWayPoint", the nodes of the road graph.
void RegisterCity();

}  // namespace game
