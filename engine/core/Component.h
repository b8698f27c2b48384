#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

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
  // The three per-frame callbacks mark themselves unused when the base is
  // reached, so the runtime stops dispatching them to classes that do not
  // override them.
  virtual void FixedUpdate() { unusedCallbacks_ |= kFixedUpdateBit; }
  virtual void Update() { unusedCallbacks_ |= kUpdateBit; }
  virtual void LateUpdate() { unusedCallbacks_ |= kLateUpdateBit; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnAnimatorMove() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  // So do the contact callbacks: physics raises them on every component of
  // both objects of every touching pair, each step for a trigger's stays.
  virtual void OnTriggerEnter(Collider& /*other*/) { unusedCallbacks_ |= kTriggerEnterBit; }
  virtual void OnTriggerStay(Collider& /*other*/) { unusedCallbacks_ |= kTriggerStayBit; }
  virtual void OnTriggerExit(Collider& /*other*/) { unusedCallbacks_ |= kTriggerExitBit; }
  virtual void OnCollisionEnter(const Collision& /*collision*/) { unusedCallbacks_ |= kCollisionEnterBit; }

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
  // False once the callback was seen to be the base's, which does nothing.
  bool MayUse(std::uint8_t callbackBit) const { return (unusedCallbacks_ & callbackBit) == 0; }

private:
  friend class GameObject;
  friend class Runtime;
  friend class CallbackList;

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

}  // namespace engine

#include "engine/core/GameObject.h"
