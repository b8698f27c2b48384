#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "game/progress/XmlEnum.h"

namespace game {

// How the steps of a repeated achievement are defined: listed one by one
// (MANUAL) or computed from curves (FUNCTION).
enum class CalculatingMethod { MANUAL = 0, FUNCTION = 1 };

inline XmlEnumTable<CalculatingMethod> XmlEnumNames(CalculatingMethod) {
  static constexpr std::array<std::pair<CalculatingMethod, std::string_view>, 2> kNames{{
      {CalculatingMethod::MANUAL, "MANUAL"},
      {CalculatingMethod::FUNCTION, "FUNCTION"},
  }};
  return kNames;
}

}  // namespace game
