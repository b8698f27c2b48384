/*
 * Passes control between nested coroutines and records what a suspended sequence waits for. A
 * chain shares one RoutineState: awaiting a child hands it the parent's state and starts it at
 * once, and the child's end resumes the parent. The waits write the suspended handle, the kind of
 * wait and its deadline there, so the promise's state must be set before a wait is awaited.
 */
#include "engine/core/Coroutine.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scheduler.h"

namespace engine {
namespace {

RoutineState& StateOf(Coroutine::Handle h) { return *h.promise().state; }

void SetWait(Coroutine::Handle h, RoutineState::Wait wait, double until = 0.0) {
  RoutineState& s = StateOf(h);
  s.current = h;
  s.wait = wait;
  s.until = until;
  s.frame = Runtime::Current().time().frameCount;
}

}  // namespace

Coroutine& Coroutine::operator=(Coroutine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Coroutine::~Coroutine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Coroutine::FinalAwaiter::await_suspend(Handle finished) noexcept {
  promise_type& p = finished.promise();
  if (p.continuation) {
    // Later resumes must enter the parent, since the finished child cannot be resumed again.
    if (p.state) p.state->current = p.continuation;
    return p.continuation;
  }
  return std::noop_coroutine();
}

std::coroutine_handle<> Coroutine::await_suspend(Handle parent) noexcept {
  promise_type& child = handle_.promise();
  child.state = parent.promise().state;
  child.continuation = parent;
  if (child.state) child.state->current = handle_;
  return handle_;
}

void Coroutine::await_resume() const {
  if (handle_ && handle_.promise().exception) std::rethrow_exception(handle_.promise().exception);
}

void WaitForSeconds::await_suspend(Coroutine::Handle h) const {
  // At time 10 a wait of 2.5 seconds stores 12.5.
  SetWait(h, RoutineState::Wait::ScaledUntil, Runtime::Current().time().time + seconds);
}

void WaitForSecondsRealtime::await_suspend(Coroutine::Handle h) const {
  SetWait(h, RoutineState::Wait::RealtimeUntil, Runtime::Current().time().unscaledTime + seconds);
}

void NextFrame::await_suspend(Coroutine::Handle h) const { SetWait(h, RoutineState::Wait::NextFrame); }

void EndOfFrame::await_suspend(Coroutine::Handle h) const { SetWait(h, RoutineState::Wait::EndOfFrame); }

void WaitUntil::await_suspend(Coroutine::Handle h) {
  SetWait(h, RoutineState::Wait::Until);
  // Moving is fine here: await_ready has already made its one call to the awaiter's copy.
  StateOf(h).predicate = std::move(predicate);
}

}  // namespace engine
