#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {

class Collider;
class FieldVisitor;
class GameObject;
class Transform;
struct Collision;

// Base of every behaviour attached to a game object. The runtime calls the
// virtual callbacks in the order the frame documents (see Runtime::Frame).
// Callbacks are public so that engine systems can raise them; game code
// overrides only what it uses.
class Component : public Object {
public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return live_; }

  // The name the component registry knows the class by.
  std::string_view TypeName() const;

  // Every configurable field, declared once: loading from content files,
  // cloning and the debug inspector all go through it.
  virtual void Fields(FieldVisitor& /*visitor*/) {}

  // Convenience lookups on the owning object (defined in GameObject.h).
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // ---- callbacks ---------------------------------------------------------
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The runtime dispatches the three per-frame callbacks and the contact
  // callbacks below only to classes that override them (see UnusedCallbacks).
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnAnimatorMove() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  // Physics would raise these on every component of both objects of every
  // touching pair, each step for a trigger's stays.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}

  // ---- timed work (scaled time; all of it ends with the component) -------
  void Invoke(std::string_view name, std::function<void()> fn, float delay);
  void InvokeRepeating(std::string_view name, std::function<void()> fn, float first, float period);
  void CancelInvoke();
  void CancelInvoke(std::string_view name);
  bool IsInvoking(std::string_view name) const;

  // Runs the coroutine up to its first wait at once, then from the runtime.
  CoroutineHandle StartCoroutine(Coroutine coroutine);
  void StopCoroutine(CoroutineHandle handle);
  void StopAllCoroutines();

  static constexpr std::uint8_t kFixedUpdateBit = 1;
  static constexpr std::uint8_t kUpdateBit = 2;
  static constexpr std::uint8_t kLateUpdateBit = 4;
  static constexpr std::uint8_t kTriggerEnterBit = 8;
  static constexpr std::uint8_t kTriggerStayBit = 16;
  static constexpr std::uint8_t kTriggerExitBit = 32;
  static constexpr std::uint8_t kCollisionEnterBit = 64;
  // False when the class leaves the callback to the base, which does nothing.
  bool MayUse(std::uint8_t callbackBit) const { return (unusedCallbacks_ & callbackBit) == 0; }

private:
  friend class GameObject;
  friend class Runtime;
  friend class CallbackList;
  template <class T, class... Args>
  friend std::unique_ptr<T> MakeComponent(Args&&... args);

  // Brings Awake / OnEnable / OnDisable in line with the object's state.
  void RefreshLifecycle();
  void BeginDestroy();

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnable ran and OnDisable has not
  std::uint8_t unusedCallbacks_ = 0;
  int listIndex_[3] = {-1, -1, -1};
};

// The per-frame and contact callbacks class T leaves to the base. Read from
// the declarations, not from a call: an override that also calls the base's
// callback still uses it. `&T::Update` has the base's member type exactly
// when neither T nor a class between it and Component overrides it.
template <class T>
constexpr std::uint8_t UnusedCallbacks() {
  static_assert(std::is_base_of_v<Component, T>);
  std::uint8_t unused = 0;
  if constexpr (std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) unused |= Component::kFixedUpdateBit;
  if constexpr (std::is_same_v<decltype(&T::Update), void (Component::*)()>) unused |= Component::kUpdateBit;
  if constexpr (std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) unused |= Component::kLateUpdateBit;
  if constexpr (std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)>) {
    unused |= Component::kTriggerEnterBit;
  }
  if constexpr (std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider&)>) {
    unused |= Component::kTriggerStayBit;
  }
  if constexpr (std::is_same_v<decltype(&T::OnTriggerExit), void (Component::*)(Collider&)>) {
    unused |= Component::kTriggerExitBit;
  }
  if constexpr (std::is_same_v<decltype(&T::OnCollisionEnter), void (Component::*)(const Collision&)>) {
    unused |= Component::kCollisionEnterBit;
  }
  return unused;
}

// Every component is made here (AddComponent, the registry), so each knows
// which callbacks its class uses before its first frame.
template <class T, class... Args>
std::unique_ptr<T> MakeComponent(Args&&... args) {
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  component->Component::unusedCallbacks_ = UnusedCallbacks<T>();
  return component;
}

}  // namespace engine

#include "engine/core/GameObject.h"
