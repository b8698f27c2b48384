#pragma once

#include "tools/citygen/SceneJson.h"

namespace citygen {

// Puts the spawners on the marker groups the population laid out, the
// traffic census beside them, and the mini-map over the city; the main
// camera stops drawing the map's own markers.
void AddSpawners(Json& objects);

}  // namespace citygen
