#pragma once

#include <string>

namespace citygen {

struct Block;

// The houses of one block as one Wavefront OBJ mesh around the block's
// centre at road level, so a block draws in one call: walls tiled with
// whole atlas cells from the ground up (a storey and a window are 3.5 m,
// as in the atlas), roofs from the roof cell.
std::string BlockMeshObj(const Block& block);

}  // namespace citygen
