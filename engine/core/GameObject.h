#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A named object in a scene: a transform, an active flag, a layer, a tag
// and its components. Scenes own game objects; game objects own their
// components.
class GameObject final : public Object {
public:
  // Creates an object in the active scene, under `parent` if given.
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  // The path of names from the scene root, "/"-separated.
  std::string Path() const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T*>(AttachComponent(MakeComponent<T>(std::forward<Args>(args)...)));
  }
  // Takes a component made elsewhere (the registry) and runs its lifecycle.
  Component* AttachComponent(std::unique_ptr<Component> component);

  // Remembered per type until the object's components change: game code
  // asks the same objects for the same components every step, and each
  // dynamic_cast that fails compares type names.
  template <class T>
  T* GetComponent() const {
    const std::type_info* type = &typeid(T);
    for (const Lookup& lookup : lookups_) {
      if (lookup.type == type) return static_cast<T*>(lookup.found);
    }
    T* found = nullptr;
    for (const auto& c : components_) {
      if (c->IsDestroyed()) continue;
      if ((found = dynamic_cast<T*>(c.get())) != nullptr) break;
    }
    lookups_.push_back({type, found});
    return found;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_) {
      if (c->IsDestroyed()) continue;
      if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    GetComponents(out);
    return out;
  }
  // Depth first, this object included.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children()) {
      if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (Transform* child : transform_.children()) child->gameObject().GetComponentsInChildren(out, includeInactive);
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
  }
  // This object first, then each ancestor.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t != nullptr; t = t->parent()) {
      if (T* found = t->gameObject().GetComponent<T>()) return found;
    }
    return nullptr;
  }

  // Every component, destroyed ones included until the frame reclaims them.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // The first active object with this name in the loaded scenes; a name
  // with "/" is a path from a root object.
  static GameObject* Find(std::string_view nameOrPath);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  // Grows whenever any game object is destroyed or freed. A system that
  // keeps raw pointers to objects it found through Refs may go on using
  // them while this stays the same, instead of resolving every Ref each
  // frame.
  static std::uint64_t deathCount() { return deathCount_; }

private:
  friend class Scene;
  friend class Runtime;
  friend class Transform;
  friend class Component;
  GameObject(std::string name, Scene& scene);

  // Recomputes activeInHierarchy here and below, raising the callbacks.
  void RefreshActive();
  void MarkSubtreeDestroyed();
  // Frees one component whose OnDestroy has run. Siblings marked destroyed
  // with the whole object still wait for their own callbacks.
  void RemoveComponent(const Component& component);
  void ForgetLookups() { lookups_.clear(); }

  // The transform right after the object header: animation touches it for
  // every bone of every character each frame, and the name far less.
  Transform transform_;
  std::string name_;
  Scene* scene_;
  std::size_t sceneIndex_ = 0;
  std::vector<std::unique_ptr<Component>> components_;
  struct Lookup {
    const std::type_info* type;
    void* found;  // a T*, already adjusted to T
  };
  mutable std::vector<Lookup> lookups_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  static inline std::uint64_t deathCount_ = 0;
};

// ---- free functions of the object model -----------------------------------

// Hides the object (and its subtree) or component from lookups and
// callbacks at once (or after `delay` seconds of scaled time) and reclaims
// it at the end of the frame.
void Destroy(GameObject* object, float delay = 0.0f);
void Destroy(Component* component, float delay = 0.0f);

// Clones a live object or a template's prototype. References inside the
// cloned tree point into the clone; references outside stay as they were.
GameObject* Instantiate(const GameObject& source, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& source, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

// Moves a root object into the persistent scene that survives scene loads.
void DontDestroyOnLoad(GameObject* object);

// Visits every object of the loaded scenes (active scene first).
void ForEachSceneObject(const std::function<void(GameObject&)>& visit);

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  T* found = nullptr;
  ForEachSceneObject([&](GameObject& go) {
    if (found == nullptr && (includeInactive || go.activeInHierarchy())) {
      for (const auto& c : go.components()) {
        if (c->IsDestroyed()) continue;
        if (T* t = dynamic_cast<T*>(c.get()); t && (includeInactive || c->enabled())) {
          found = t;
          break;
        }
      }
    }
  });
  return found;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  ForEachSceneObject([&](GameObject& go) {
    if (!includeInactive && !go.activeInHierarchy()) return;
    for (const auto& c : go.components()) {
      if (c->IsDestroyed()) continue;
      if (T* t = dynamic_cast<T*>(c.get()); t && (includeInactive || c->enabled())) out.push_back(t);
    }
  });
  return out;
}

// ---- Component conveniences -------------------------------------------------

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return owner_->GetComponentInParent<T>();
}

}  // namespace engine
