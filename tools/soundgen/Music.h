#pragma once

#include "tools/soundgen/Effects.h"

namespace soundgen {

// The two music layers: the same key, tempo, chords and length, so they
// stay together while the game cross-fades one into the other, and each
// loops without a seam.
std::vector<Sound> MusicLayers();

}  // namespace soundgen
