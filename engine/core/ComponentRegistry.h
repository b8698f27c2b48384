#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// Components by name, so content files can name them. Each module registers
// its classes in one function (RegisterCoreComponents, game::Register...),
// called by the app and the tests: static registration objects would be
// dropped by the linker from static libraries.
class ComponentRegistry {
public:
  using Factory = std::unique_ptr<Component> (*)();

  template <class T>
  static void Register(std::string name) {
    Add(std::move(name), std::type_index(typeid(T)), []() -> std::unique_ptr<Component> { return MakeComponent<T>(); });
  }
  // Null for an unknown name.
  static std::unique_ptr<Component> Create(std::string_view name);
  static bool Has(std::string_view name);
  // The registered name, or the compiler's type name for unregistered ones.
  static std::string_view NameOf(const Component& component);
  static std::vector<std::string> Names();

private:
  static void Add(std::string name, std::type_index type, Factory factory);
};

}  // namespace engine
