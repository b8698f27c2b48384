#pragma once

// The city's pictures, painted from code: a facade atlas (4 x 4 cells, each
// 8 windows by 8 storeys), the road piece with its markings, plain asphalt.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace citygen {

inline constexpr int kAtlasCells = 4;         // cells per side of the atlas
inline constexpr int kCellWindows = 8;        // windows (and storeys) per cell side
inline constexpr int kResidentialCells = 10;  // cells 0..9: houses; 10..13: office glass
inline constexpr int kCinemaFacade = 14;
inline constexpr int kRoofCell = 15;

// A facade cell for a building this tall: glass offices for the towers.
int FacadeFor(float height);

struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  void Set(int x, int y, float r, float g, float b);
};

Image MakeFacadeAtlas();
// One road piece between two junctions: across u, along v, with the centre
// dashes, the parking strip lines and a zebra crossing at each end.
Image MakeRoadTexture();
Image MakeAsphaltTexture();

bool WritePng(const std::filesystem::path& file, const Image& image, std::string& error);

}  // namespace citygen
