#pragma once

namespace citygen {

struct CityLayout;

// Lays the directed way-point graph over the streets: one lane each way on
// every road piece (right-hand traffic), a point every 14 m along it, and
// at every junction an edge from each arriving lane to each leaving lane
// but the way back (straight on directly, turns through a point on the
// curve). Fills `city.wayPoints`; needs the streets and roads.
void BuildRoadGraph(CityLayout& city);

}  // namespace citygen
