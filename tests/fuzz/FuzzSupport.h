#pragma once

// What every fuzz target shares: a resource root of its own (the game's
// content linked in, plus a folder the input is written to), quiet logs and
// a fixed seed, so that a crash found once replays the same way.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// Once per process: points Resources at a scratch root that links every
// entry of the content folder and adds an empty "fuzz/" folder; switches
// log echo off and seeds the random generator.
void Setup();

// Writes the input to <root>/fuzz/<fileName> and returns its resource path
// ("fuzz/<fileName>" without the extension).
std::string WriteInput(std::string_view fileName, const std::uint8_t* data, std::size_t size);

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
