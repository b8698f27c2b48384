#pragma once

#include <span>
#include <string_view>
#include <utility>

namespace game {

// An enumeration stored in data files by its member names: the enum's own
// header declares `XmlEnumNames(E)` returning the (value, name) pairs.
template <class E>
using XmlEnumTable = std::span<const std::pair<E, std::string_view>>;

}  // namespace game
