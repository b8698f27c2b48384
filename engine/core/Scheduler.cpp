/*
 * Keeps lists of delayed calls, delayed destroys and coroutines, and runs what is due when a phase
 * is called. Stopping or cancelling only marks an entry or empties its coroutine handle; Sweep
 * removes such entries at the end of a phase, so the index loops do not skip anything when a
 * callback cancels. Start runs a coroutine up to its first wait, and the phases later resume it
 * according to the wait left in its RoutineState.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

Scheduler::~Scheduler() { Clear(); }

void Scheduler::Clear() {
  invokes_.clear();
  destroys_.clear();
  for (auto& r : routines_) {
    // A coroutine handle does not free its frame by itself, so live ones are destroyed before
    // their states go.
    if (r->top) r->top.destroy();
  }
  routines_.clear();
}

void Scheduler::Invoke(Component& owner, std::string name, std::function<void()> fn, double due, double period) {
  invokes_.push_back({Ref<Component>(&owner), std::move(name), std::move(fn), due, period});
}

// A null name cancels every call of the owner.
void Scheduler::CancelInvokes(const Component& owner, const std::string* name) {
  for (auto& inv : invokes_) {
    if (inv.owner.SameTarget(RefBase(&owner)) && (name == nullptr || inv.name == *name)) inv.cancelled = true;
  }
}

// A one-shot call is already marked cancelled when its function runs, so asking from inside it
// gives false unless it was scheduled again.
bool Scheduler::IsInvoking(const Component& owner, const std::string& name) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const PendingInvoke& inv) {
    return !inv.cancelled && inv.owner.SameTarget(RefBase(&owner)) && inv.name == name;
  });
}

void Scheduler::DestroyLater(Object& target, double due) { destroys_.push_back({RefBase(&target), due}); }

CoroutineHandle Scheduler::Start(Component& owner, Coroutine coroutine) {
  if (!coroutine.Valid()) return {};
  auto state = std::make_unique<RoutineState>();
  state->owner = &owner;
  state->id = nextRoutineId_++;
  state->top = coroutine.Release();
  state->current = state->top;
  // The promise keeps a raw pointer to the state, which stays valid when routines_ grows because
  // each state has its own heap allocation.
  state->top.promise().state = state.get();
  RoutineState& routine = *state;
  routines_.push_back(std::move(state));
  const CoroutineHandle handle{routine.id};
  Resume(routine);  // runs up to its first wait, as callers expect
  return handle;
}

void Scheduler::Stop(const Component& owner, CoroutineHandle handle) {
  for (auto& r : routines_) {
    if (r->id == handle.id && r->owner.SameTarget(RefBase(&owner))) Finish(*r);
  }
}

void Scheduler::StopAll(const Component& owner) {
  for (auto& r : routines_) {
    if (r->owner.SameTarget(RefBase(&owner))) Finish(*r);
  }
}

void Scheduler::Finish(RoutineState& routine) {
  // A routine that stops itself (or is stopped from a callback it made)
  // is reclaimed when its resume returns.
  if (routine.running) {
    routine.stopRequested = true;
    return;
  }
  if (routine.top) {
    routine.top.destroy();
    routine.top = {};
  }
}

void Scheduler::Resume(RoutineState& routine) {
  if (!routine.top) return;
  // Reset before resuming, since the coroutine sets its next wait while it runs; clearing
  // afterwards would lose it.
  routine.wait = RoutineState::Wait::None;
  routine.predicate = nullptr;
  routine.running = true;
  routine.current.resume();
  routine.running = false;
  if (routine.top.done()) {
    if (auto error = routine.top.promise().exception) {
      Component* owner = routine.owner.Get();
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& e) {
        Runtime::LogCallbackException(owner, "coroutine", e.what());
      } catch (...) {
        Runtime::LogCallbackException(owner, "coroutine", "unknown exception");
      }
    }
    routine.top.destroy();
    routine.top = {};
  } else if (routine.stopRequested || !routine.owner) {
    routine.top.destroy();
    routine.top = {};
  }
}

bool Scheduler::IsDue(const RoutineState& routine) const {
  const TimeState& t = Runtime::Current().time();
  switch (routine.wait) {
    case RoutineState::Wait::ScaledUntil:
      // The small margin keeps rounding in the clock from pushing a wait to the next frame.
      return t.time + 1e-9 >= routine.until;
    case RoutineState::Wait::RealtimeUntil:
      return t.unscaledTime + 1e-9 >= routine.until;
    case RoutineState::Wait::NextFrame:
      return t.frameCount > routine.frame;
    case RoutineState::Wait::Until:
      return !routine.predicate || routine.predicate();
    case RoutineState::Wait::None:
    case RoutineState::Wait::EndOfFrame:
      return false;
  }
  return false;
}

void Scheduler::RunUpdatePhase() {
  const double now = Runtime::Current().time().time;

  // By index: a call may schedule more (due no earlier than now, so a zero
  // delay runs in this same pass).
  for (std::size_t i = 0; i < invokes_.size(); ++i) {
    if (invokes_[i].cancelled || invokes_[i].due > now + 1e-9) continue;
    Component* owner = invokes_[i].owner.Get();
    if (owner == nullptr) {
      invokes_[i].cancelled = true;
      continue;
    }
    if (!owner->gameObject().activeInHierarchy()) continue;  // waits until active again
    // Copied, because the call may add to invokes_ and so move its elements.
    std::function<void()> fn = invokes_[i].fn;
    // The next due time counts from the last due time, not from now: due 1.0 with period 0.5, run
    // at 1.2, is next due at 1.5. A call several periods behind catches up one call per pass.
    if (invokes_[i].period > 0.0) {
      invokes_[i].due += invokes_[i].period;
    } else {
      invokes_[i].cancelled = true;
    }
    Runtime::Guarded(owner, "Invoke", fn);
  }

  for (std::size_t i = 0; i < destroys_.size(); ++i) {
    if (destroys_[i].due > now + 1e-9) continue;
    Object* target = destroys_[i].target.GetObject();
    // Emptying the reference marks the entry for Sweep, also when the target is already gone and
    // both casts give null.
    destroys_[i].target.Reset();
    if (auto* go = dynamic_cast<GameObject*>(target)) {
      Destroy(go);
    } else if (auto* c = dynamic_cast<Component*>(target)) {
      Destroy(c);
    }
  }

  for (std::size_t i = 0; i < routines_.size(); ++i) {
    RoutineState& r = *routines_[i];
    if (!r.top || r.running || !IsDue(r)) continue;
    if (!r.owner) {
      Finish(r);
      continue;
    }
    Resume(r);
  }
  Sweep();
}

void Scheduler::RunEndOfFramePhase() {
  // A routine that waits for the end of the frame again is behind the index by then and resumes in
  // the next call; one started during the loop with that wait is still reached in this pass.
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    RoutineState& r = *routines_[i];
    if (!r.top || r.wait != RoutineState::Wait::EndOfFrame) continue;
    if (!r.owner) {
      Finish(r);
      continue;
    }
    Resume(r);
  }
  Sweep();
}

void Scheduler::Sweep() {
  std::erase_if(invokes_, [](const PendingInvoke& inv) { return inv.cancelled; });
  std::erase_if(destroys_, [](const PendingDestroy& d) { return !d.target.IsAssigned(); });
  std::erase_if(routines_, [](const std::unique_ptr<RoutineState>& r) { return !r->top; });
}

}  // namespace engine
