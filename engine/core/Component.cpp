/*
 * Drives a component's lifecycle and passes its timed work and coroutines to the runtime's
 * scheduler under its own identity. RefreshLifecycle compares the stored flags with the owner's
 * active state and raises the callbacks that are due; SetEnabled goes through it. BeginDestroy
 * takes the component out of the callback lists and the scheduler.
 */
#include "engine/core/Component.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

const std::string& Component::name() const { return owner_->name(); }

std::string_view Component::TypeName() const { return ComponentRegistry::NameOf(*this); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  RefreshLifecycle();
}

// Callbacks may re-enter this method or destroy the component. Each flag is therefore set before
// its callback runs, so a nested call does not raise it again, and the state is tested anew
// afterwards.
void Component::RefreshLifecycle() {
  if (IsDestroyed() || owner_ == nullptr) return;
  Runtime& runtime = Runtime::Current();
  // `enabled_` is not tested here: a disabled component on an active object still gets Awake, but
  // no OnEnable.
  if (!awoken_ && owner_->activeInHierarchy()) {
    awoken_ = true;
    Runtime::Guarded(this, "Awake", [this] { Awake(); });
    if (IsDestroyed()) return;
  }
  const bool shouldLive = awoken_ && enabled_ && owner_->activeInHierarchy();
  if (shouldLive && !live_) {
    live_ = true;
    Runtime::Guarded(this, "OnEnable", [this] { OnEnable(); });
    if (IsDestroyed() || !live_) return;
    // The first time live, the component waits in the queue for Start; after that it rejoins the
    // lists directly.
    if (started_) {
      runtime.AddToCallbackLists(*this);
    } else {
      runtime.QueueStart(*this);
    }
  } else if (!shouldLive && live_) {
    live_ = false;
    runtime.RemoveFromCallbackLists(*this);
    Runtime::Guarded(this, "OnDisable", [this] { OnDisable(); });
  }
  // Coroutines end with their object's deactivation (a disabled component
  // keeps its own).
  if (!IsDestroyed() && !owner_->activeInHierarchy()) runtime.scheduler().StopAll(*this);
}

// Marking comes first, so a second call does nothing and RefreshLifecycle returns early from then
// on. Neither OnDisable nor OnDestroy is raised here.
void Component::BeginDestroy() {
  if (IsDestroyed()) return;
  MarkDestroyed();
  if (owner_ != nullptr) owner_->ForgetLookups();
  Runtime& runtime = Runtime::Current();
  runtime.RemoveFromCallbackLists(*this);
  runtime.scheduler().StopAll(*this);
  runtime.scheduler().CancelInvokes(*this, nullptr);
}

void Component::Invoke(std::string_view name, std::function<void()> fn, float delay) {
  Scheduler& s = Runtime::Current().scheduler();
  // The due time is absolute: a delay of 2 at time 10 gives 12.
  s.Invoke(*this, std::string(name), std::move(fn), Runtime::Current().time().time + delay, -1.0);
}

void Component::InvokeRepeating(std::string_view name, std::function<void()> fn, float first, float period) {
  Scheduler& s = Runtime::Current().scheduler();
  s.Invoke(*this, std::string(name), std::move(fn), Runtime::Current().time().time + first,
           period > 0.0f ? period : -1.0);
}

void Component::CancelInvoke() { Runtime::Current().scheduler().CancelInvokes(*this, nullptr); }

void Component::CancelInvoke(std::string_view name) {
  const std::string key(name);
  Runtime::Current().scheduler().CancelInvokes(*this, &key);
}

bool Component::IsInvoking(std::string_view name) const {
  return Runtime::Current().scheduler().IsInvoking(*this, std::string(name));
}

CoroutineHandle Component::StartCoroutine(Coroutine coroutine) {
  // A disabled component may still start a coroutine; an inactive object gets an empty handle.
  if (IsDestroyed() || !owner_->activeInHierarchy()) return {};
  return Runtime::Current().scheduler().Start(*this, std::move(coroutine));
}

void Component::StopCoroutine(CoroutineHandle handle) { Runtime::Current().scheduler().Stop(*this, handle); }

void Component::StopAllCoroutines() { Runtime::Current().scheduler().StopAll(*this); }

}  // namespace engine
