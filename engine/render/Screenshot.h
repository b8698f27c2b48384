#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Reads the default framebuffer (what the next swap would show) as RGB
// rows, top row first.
std::vector<std::uint8_t> ReadFramebuffer(int width, int height);
// Writes the current frame as a PNG; false (with `error`) on failure.
bool WriteScreenshot(const std::string& file, int width, int height, std::string& error);

}  // namespace engine
