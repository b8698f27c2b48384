#pragma once

#include <string>

namespace citygen {

struct CityLayout;

// The scene "Level1" as content JSON, one object per line so a change of
// the generator reads as a small diff. Way points refer to their successors
// by object path; the meshes it names are "meshes/city/<block name>".
std::string WriteScene(const CityLayout& city);

}  // namespace citygen
