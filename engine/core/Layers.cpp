/*
 * Keeps one table of layer names for the whole process and translates between names, layer numbers
 * and bit masks.
 */
#include "engine/core/Layers.h"

namespace engine {

// Built on first use; slots without a name hold an empty string.
std::array<std::string, Layers::kCount>& Layers::Names() {
  static std::array<std::string, kCount> names = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
  return names;
}

int Layers::NameToLayer(std::string_view name) {
  // An empty name would otherwise match the first unnamed slot.
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < kCount; ++i) {
    if (names[static_cast<std::size_t>(i)] == name) return i;
  }
  return -1;
}

// The reference points into the table, so a later Define changes its text.
const std::string& Layers::LayerToName(int layer) {
  static const std::string none;
  if (layer < 0 || layer >= kCount) return none;
  return Names()[static_cast<std::size_t>(layer)];
}

void Layers::Define(int layer, std::string name) {
  if (layer < 0 || layer >= kCount) return;
  Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

unsigned Layers::GetMask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  for (std::string_view n : names) {
    const int layer = NameToLayer(n);
    // "Default" and "UI" give bits 0 and 5, a mask of 33.
    if (layer >= 0) mask |= 1u << static_cast<unsigned>(layer);
  }
  return mask;
}

}  // namespace engine
