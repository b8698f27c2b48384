#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;
class Object;

// One running coroutine and what it waits for.
struct RoutineState {
  enum class Wait { None, ScaledUntil, RealtimeUntil, NextFrame, EndOfFrame, Until };

  Ref<Component> owner;
  std::uint32_t id = 0;
  Coroutine::Handle top;
  std::coroutine_handle<> current;
  Wait wait = Wait::None;
  double until = 0.0;
  std::int64_t frame = 0;
  std::function<bool()> predicate;
  bool running = false;
  bool stopRequested = false;
};

// Delayed and repeating calls, coroutines and delayed destruction, all
// owned by components and run on the main thread at fixed points of the
// frame.
class Scheduler {
public:
  Scheduler() = default;
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  void Invoke(Component& owner, std::string name, std::function<void()> fn, double due, double period);
  void CancelInvokes(const Component& owner, const std::string* name);
  bool IsInvoking(const Component& owner, const std::string& name) const;

  CoroutineHandle Start(Component& owner, Coroutine coroutine);
  void Stop(const Component& owner, CoroutineHandle handle);
  void StopAll(const Component& owner);

  void DestroyLater(Object& target, double due);

  // Update phase: due invokes, delayed destroys, coroutines due this frame.
  void RunUpdatePhase();
  // After rendering: coroutines waiting for the end of the frame.
  void RunEndOfFramePhase();
  // Drops everything (runtime shutdown).
  void Clear();

  std::size_t routineCount() const { return routines_.size(); }
  std::size_t invokeCount() const { return invokes_.size(); }

private:
  struct PendingInvoke {
    Ref<Component> owner;
    std::string name;
    std::function<void()> fn;
    double due;
    double period;  // < 0: once
    bool cancelled = false;
  };
  struct PendingDestroy {
    RefBase target;
    double due;
  };

  void Resume(RoutineState& routine);
  void Finish(RoutineState& routine);
  void Sweep();
  bool IsDue(const RoutineState& routine) const;

  std::vector<PendingInvoke> invokes_;
  std::vector<PendingDestroy> destroys_;
  std::vector<std::unique_ptr<RoutineState>> routines_;
  std::uint32_t nextRoutineId_ = 1;
};

}  // namespace engine
