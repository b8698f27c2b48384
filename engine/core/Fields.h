#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;

// How a typed Ref finds its target on a game object and back.
struct RefKind {
  Object* (*fromObject)(GameObject& object);
  GameObject* (*ownerOf)(Object& target);
  const char* typeName;
};

template <class T>
const RefKind& RefKindOf();

// An enumeration is stored as its number. It declares how many values it
// has beside its declaration, so that a reader refuses a number outside
// them instead of handing the component a value no switch expects:
//
//   enum class Type { Simple, Filled, Sliced };
//   friend constexpr int EnumCount(Type) { return 3; }  // at namespace scope: without friend
template <class T>
concept CountedEnum = std::is_enum_v<T> && requires(T e) {
  { EnumCount(e) } -> std::convertible_to<int>;
};

// A field that names a resource by path (a template, a sprite, a clip ...):
// stored as the path string.
template <class T>
concept AssetPathField = requires(T t) {
  { t.path } -> std::convertible_to<std::string>;
  T::kIsAssetPath;
};

// The one visitor every configurable field goes through. Readers (content
// files, clones) fill the fields; writers record them; the inspector shows
// them. Components declare their fields once:
//
//   void Fields(FieldVisitor& v) override { v("lifes", lifes); v("money", money); }
class FieldVisitor {
public:
  virtual ~FieldVisitor() = default;

  virtual void Value(std::string_view name, bool& v) = 0;
  virtual void Value(std::string_view name, int& v) = 0;
  virtual void Value(std::string_view name, float& v) = 0;
  virtual void Value(std::string_view name, double& v) = 0;
  virtual void Value(std::string_view name, std::string& v) = 0;
  virtual void Value(std::string_view name, Vector2& v) = 0;
  virtual void Value(std::string_view name, Vector3& v) = 0;
  virtual void Value(std::string_view name, Vector4& v) = 0;
  virtual void Value(std::string_view name, Quaternion& v) = 0;
  virtual void Reference(std::string_view name, RefBase& ref, const RefKind& kind) = 0;
  // An enumeration's number, valid from 0 to count - 1. Only readers of
  // outside data check the range; the others see a plain int.
  virtual void EnumValue(std::string_view name, int& v, int /*count*/) { Value(name, v); }
  // Lists: a reader sets `count` from its data; false skips the list.
  virtual bool BeginList(std::string_view name, std::size_t& count) = 0;
  virtual void EndList() = 0;
  virtual bool BeginStruct(std::string_view name) = 0;
  virtual void EndStruct() = 0;

  // Inside a list, elements are visited with an empty name.
  template <class T>
  void operator()(std::string_view name, T& value) {
    if constexpr (std::is_enum_v<T>) {
      static_assert(CountedEnum<T>, "declare the enumeration's count beside it: constexpr int EnumCount(E)");
      int raw = static_cast<int>(value);
      EnumValue(name, raw, EnumCount(value));
      value = static_cast<T>(raw);
    } else if constexpr (AssetPathField<T>) {
      Value(name, value.path);
    } else if constexpr (requires(T & t, FieldVisitor & f) { t.Fields(f); }) {
      if (BeginStruct(name)) {
        value.Fields(*this);
        EndStruct();
      }
    } else {
      Value(name, value);
    }
  }
  template <class T>
  void operator()(std::string_view name, Ref<T>& ref) {
    Reference(name, ref, RefKindOf<T>());
  }
  template <class T>
  void operator()(std::string_view name, std::vector<T>& list) {
    std::size_t count = list.size();
    if (!BeginList(name, count)) return;
    list.resize(count);
    for (T& item : list) (*this)(std::string_view{}, item);
    EndList();
  }
  // vector<bool> has no references to its elements.
  void operator()(std::string_view name, std::vector<bool>& list) {
    std::size_t count = list.size();
    if (!BeginList(name, count)) return;
    list.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
      bool item = list[i];
      Value(std::string_view{}, item);
      list[i] = item;
    }
    EndList();
  }
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {

template <class T>
const RefKind& RefKindOf() {
  if constexpr (std::is_same_v<T, GameObject>) {
    static const RefKind kind{[](GameObject& go) -> Object* { return &go; },
                              [](Object& o) -> GameObject* { return static_cast<GameObject*>(&o); }, "GameObject"};
    return kind;
  } else {
    static_assert(std::is_base_of_v<Component, T>, "Ref fields point at game objects or components");
    static const RefKind kind{[](GameObject& go) -> Object* { return go.GetComponent<T>(); },
                              [](Object& o) -> GameObject* { return &static_cast<Component&>(o).gameObject(); },
                              "Component"};
    return kind;
  }
}

}  // namespace engine
