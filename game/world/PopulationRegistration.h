#pragma once

namespace game {

// Registers the city's population (the spawners, their markers, the
// traffic census and its `traffic` command) and the mini-map.
void RegisterPopulation();

}  // namespace game
