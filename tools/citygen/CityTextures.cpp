#include "tools/citygen/CityTextures.h"

#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Random.h"
#include "tools/citygen/CityLayout.h"

namespace citygen {
namespace {

constexpr int kCellPixels = 256;
constexpr int kWindowPixels = kCellPixels / kCellWindows;

struct Rgb {
  float r, g, b;
};

// A fixed hash, not the game's random stream: the pictures never shift the
// layout's numbers and the other way round.
float Noise(int x, int y, int salt) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(salt) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Noise in 2 x 2 pixel grains of four shades: it reads as texture on
// screen, and the pictures stay small on disk.
float Speckle(int x, int y, int salt) { return std::min(3.0f, std::floor(Noise(x / 2, y / 2, salt) * 4.0f)) / 3.0f; }

struct Facade {
  Rgb wall;
  Rgb glass;
  Rgb lit;
  int windowWidth, windowHeight;  // pixels of a 32-pixel window slot
  float litShare;
};

const std::array<Facade, 14> kFacades{{
    {{0.86f, 0.80f, 0.66f}, {0.22f, 0.28f, 0.38f}, {1.0f, 0.86f, 0.48f}, 16, 20, 0.30f},   // cream
    {{0.66f, 0.30f, 0.24f}, {0.20f, 0.25f, 0.33f}, {1.0f, 0.82f, 0.45f}, 14, 20, 0.25f},   // brick
    {{0.80f, 0.70f, 0.52f}, {0.24f, 0.30f, 0.40f}, {1.0f, 0.88f, 0.55f}, 18, 20, 0.30f},   // sand
    {{0.70f, 0.71f, 0.72f}, {0.18f, 0.24f, 0.34f}, {0.98f, 0.90f, 0.62f}, 18, 18, 0.28f},  // concrete
    {{0.90f, 0.84f, 0.50f}, {0.22f, 0.27f, 0.36f}, {1.0f, 0.84f, 0.44f}, 14, 18, 0.32f},   // yellow
    {{0.88f, 0.62f, 0.52f}, {0.22f, 0.26f, 0.35f}, {1.0f, 0.86f, 0.50f}, 16, 20, 0.30f},   // salmon
    {{0.48f, 0.32f, 0.24f}, {0.18f, 0.22f, 0.30f}, {1.0f, 0.80f, 0.42f}, 14, 20, 0.22f},   // dark brick
    {{0.66f, 0.78f, 0.66f}, {0.20f, 0.27f, 0.36f}, {1.0f, 0.88f, 0.56f}, 16, 18, 0.30f},   // pale green
    {{0.93f, 0.93f, 0.90f}, {0.24f, 0.32f, 0.44f}, {1.0f, 0.90f, 0.60f}, 20, 20, 0.35f},   // white
    {{0.76f, 0.46f, 0.30f}, {0.20f, 0.24f, 0.32f}, {1.0f, 0.82f, 0.46f}, 14, 20, 0.26f},   // terracotta
    {{0.30f, 0.36f, 0.44f}, {0.22f, 0.36f, 0.52f}, {0.92f, 0.95f, 1.0f}, 30, 26, 0.22f},   // blue glass
    {{0.32f, 0.42f, 0.42f}, {0.20f, 0.42f, 0.44f}, {0.90f, 0.98f, 0.95f}, 30, 26, 0.20f},  // teal glass
    {{0.55f, 0.56f, 0.58f}, {0.30f, 0.34f, 0.40f}, {0.95f, 0.95f, 0.90f}, 28, 24, 0.24f},  // grey glass
    {{0.42f, 0.34f, 0.26f}, {0.40f, 0.30f, 0.20f}, {1.0f, 0.90f, 0.70f}, 30, 26, 0.22f},   // bronze glass
}};

void PaintFacade(Image& img, int cell, const Facade& f) {
  const int ox = (cell % kAtlasCells) * kCellPixels, oy = (cell / kAtlasCells) * kCellPixels;
  for (int y = 0; y < kCellPixels; ++y) {
    for (int x = 0; x < kCellPixels; ++x) {
      const int wx = x / kWindowPixels, wy = y / kWindowPixels;
      const int px = x % kWindowPixels - (kWindowPixels - f.windowWidth) / 2;
      const int py = y % kWindowPixels - (kWindowPixels - f.windowHeight) / 2;
      const float grain = 0.94f + 0.08f * Speckle(x + ox, y + oy, cell);
      Rgb c{f.wall.r * grain, f.wall.g * grain, f.wall.b * grain};
      const bool inWindow = px >= 0 && px < f.windowWidth && py >= 0 && py < f.windowHeight;
      const bool frame = inWindow && (px < 2 || px >= f.windowWidth - 2 || py < 2 || py >= f.windowHeight - 2 ||
                                      (f.windowWidth < 24 && px == f.windowWidth / 2));
      if (frame) {
        c = {0.85f, 0.85f, 0.82f};
      } else if (inWindow) {
        const bool lit = Noise(wx, wy, cell + 100) < f.litShare;
        // Glass darkens upwards a little, as if reflecting the sky's gradient.
        const float sky = 0.85f + 0.3f * static_cast<float>(py) / static_cast<float>(f.windowHeight);
        c = lit ? f.lit : Rgb{f.glass.r * sky, f.glass.g * sky, f.glass.b * sky};
      } else if (y % kWindowPixels >= kWindowPixels - 3) {
        c = {c.r * 0.85f, c.g * 0.85f, c.b * 0.85f};  // the ledge under each storey
      }
      img.Set(ox + x, oy + y, c.r, c.g, c.b);
    }
  }
}

// Posters between pillars above a lit glass entrance (the bottom storey).
void PaintCinema(Image& img) {
  const int ox = (kCinemaFacade % kAtlasCells) * kCellPixels, oy = (kCinemaFacade / kAtlasCells) * kCellPixels;
  const std::array<Rgb, 4> posters{
      {{0.9f, 0.75f, 0.2f}, {0.2f, 0.5f, 0.85f}, {0.85f, 0.25f, 0.3f}, {0.3f, 0.7f, 0.4f}}};
  for (int y = 0; y < kCellPixels; ++y) {
    for (int x = 0; x < kCellPixels; ++x) {
      Rgb c{0.45f, 0.08f, 0.10f};
      const int slot = x / 64, sx = x % 64;
      if (y >= kCellPixels - kWindowPixels) {
        c = (sx > 6 && sx < 58 && y < kCellPixels - 4) ? Rgb{1.0f, 0.9f, 0.6f} : Rgb{0.3f, 0.3f, 0.3f};
      } else if (y >= kCellPixels - 4 * kWindowPixels && sx > 10 && sx < 54 && y < kCellPixels - kWindowPixels - 10) {
        c = posters[static_cast<std::size_t>(slot)];
      } else if (sx < 4 || sx > 59) {
        c = {0.75f, 0.68f, 0.5f};
      }
      img.Set(ox + x, oy + y, c.r, c.g, c.b);
    }
  }
}

void PaintRoof(Image& img) {
  const int ox = (kRoofCell % kAtlasCells) * kCellPixels, oy = (kRoofCell / kAtlasCells) * kCellPixels;
  for (int y = 0; y < kCellPixels; ++y) {
    for (int x = 0; x < kCellPixels; ++x) {
      const float v = 0.38f + 0.04f * Speckle(x, y, 7);
      img.Set(ox + x, oy + y, v, v, v * 0.97f);
    }
  }
}

float Asphalt(int x, int y) { return 0.24f + 0.05f * Speckle(x, y, 3) + 0.02f * Noise(x / 8, y / 8, 5); }

}  // namespace

int FacadeFor(float height) {
  if (height >= 12.0f * kFloorHeight) return kResidentialCells + engine::Random::Range(0, 4);
  return engine::Random::Range(0, kResidentialCells);
}

void Image::Set(int x, int y, float r, float g, float b) {
  auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  const std::size_t at =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  rgba[at] = byte(r), rgba[at + 1] = byte(g), rgba[at + 2] = byte(b), rgba[at + 3] = 255;
}

Image MakeFacadeAtlas() {
  Image img{kAtlasCells * kCellPixels, kAtlasCells * kCellPixels, {}};
  img.rgba.resize(static_cast<std::size_t>(img.width * img.height * 4));
  for (std::size_t i = 0; i < kFacades.size(); ++i) PaintFacade(img, static_cast<int>(i), kFacades[i]);
  PaintCinema(img);
  PaintRoof(img);
  return img;
}

Image MakeRoadTexture() {
  constexpr float kPixelsPerMetre = 16.0f;
  const float length = kPitch - kRoadWidth;
  Image img{static_cast<int>(kRoadWidth * kPixelsPerMetre), static_cast<int>(length * kPixelsPerMetre), {}};
  img.rgba.resize(static_cast<std::size_t>(img.width * img.height * 4));
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      const float across = (static_cast<float>(x) + 0.5f) / kPixelsPerMetre;  // from one kerb
      const float along = (static_cast<float>(y) + 0.5f) / kPixelsPerMetre;
      const float fromCentre = std::abs(across - kRoadWidth / 2.0f);
      const float fromEnd = std::min(along, length - along);
      bool paint = false;
      if (fromEnd > 0.6f && fromEnd < 4.0f) {
        paint = across > 0.5f && across < kRoadWidth - 0.5f && std::fmod(across - 0.5f, 1.0f) < 0.5f;  // zebra
      } else if (fromEnd >= 4.0f && fromEnd < 4.4f) {
        paint = fromCentre < kLaneOffset * 2.0f;  // stop line across the driving lanes
      } else if (fromEnd >= 4.4f) {
        paint = (fromCentre < 0.08f && std::fmod(along, 6.0f) < 3.0f) ||  // the dashes between the lanes
                std::abs(fromCentre - kLaneOffset * 2.0f) < 0.07f;        // the parking strips' edge
      }
      const float a = Asphalt(x, y);
      if (paint) {
        img.Set(x, y, 0.9f, 0.9f, 0.88f);
      } else {
        img.Set(x, y, a, a, a * 1.03f);
      }
    }
  }
  return img;
}

Image MakeAsphaltTexture() {
  Image img{128, 128, {}};
  img.rgba.resize(static_cast<std::size_t>(img.width * img.height * 4));
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      const float a = Asphalt(x, y);
      img.Set(x, y, a, a, a * 1.03f);
    }
  }
  return img;
}

bool WritePng(const std::filesystem::path& file, const Image& image, std::string& error) {
  if (stbi_write_png(file.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) == 0) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

}  // namespace citygen
