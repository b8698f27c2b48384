#pragma once

#include "tools/citygen/SceneJson.h"

namespace citygen {

struct CityLayout;

// Appends to the scene's root list what the city's life hangs on: the road
// graph, the spawners' marker points, the street furniture, the harbour's
// containers, the park's trees and the plaza where the hero starts.
void AddPopulation(const CityLayout& city, Json& objects);

}  // namespace citygen
