/*
 * Keeps a table from names to factories and one from concrete types back to names. Add fills both,
 * Create and Has look up by name, and NameOf starts from a live component.
 */
#include "engine/core/ComponentRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <unordered_map>

namespace engine {
namespace {

// The ordered map gives Names its sorted order, and std::less<> lets a string_view be looked up
// without building a string.
struct Registry {
  std::map<std::string, ComponentRegistry::Factory, std::less<>> byName;
  std::unordered_map<std::type_index, std::string> nameByType;
  std::unordered_map<std::type_index, std::string> demangled;  // unregistered types seen
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

void ComponentRegistry::Add(std::string name, std::type_index type, Factory factory) {
  Registry& r = TheRegistry();
  // Copies the name before the next line moves it, so the order matters.
  r.nameByType[type] = name;
  r.byName[std::move(name)] = factory;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
  Registry& r = TheRegistry();
  const auto it = r.byName.find(name);
  return it == r.byName.end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(std::string_view name) {
  const Registry& r = TheRegistry();
  return r.byName.find(name) != r.byName.end();
}

std::string_view ComponentRegistry::NameOf(const Component& component) {
  Registry& r = TheRegistry();
  // On a reference to a polymorphic class, typeid gives the object's actual class, not Component.
  const std::type_index type(typeid(component));
  if (const auto it = r.nameByType.find(type); it != r.nameByType.end()) return it->second;
  // The text must outlive the call, as a view of it is returned. Map nodes stay put on a rehash,
  // so earlier views hold.
  auto [it, inserted] = r.demangled.try_emplace(type);
  if (inserted) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    it->second = status == 0 && name ? name : type.name();
    std::free(name);  // NOLINT(cppcoreguidelines-no-malloc): the ABI allocates with malloc
  }
  return it->second;
}

std::vector<std::string> ComponentRegistry::Names() {
  std::vector<std::string> out;
  for (const auto& [name, factory] : TheRegistry().byName) out.push_back(name);
  return out;
}

}  // namespace engine
