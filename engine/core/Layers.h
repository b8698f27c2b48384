#pragma once

#include <array>
#include <string>
#include <string_view>

namespace engine {

// The 32 object layers by name ("Default" is layer 0). Physics keeps the
// collision matrix between them; cameras cull by them.
class Layers {
public:
  static constexpr int kCount = 32;
  // -1 for an unknown name.
  static int NameToLayer(std::string_view name);
  static const std::string& LayerToName(int layer);
  static void Define(int layer, std::string name);
  // A mask of the named layers (unknown names are ignored).
  static unsigned GetMask(std::initializer_list<std::string_view> names);

private:
  static std::array<std::string, kCount>& Names();
};

}  // namespace engine
