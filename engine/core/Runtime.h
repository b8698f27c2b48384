#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

namespace engine {

class Component;
class GameObject;

// The engine's world for one run of the game (and for each test): the
// clock, the scenes, the callback lists, the scheduler and the systems.
// Exactly one Runtime is current at a time; creating one makes it current.
class Runtime {
public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& Current();
  static bool HasCurrent();

  // One whole frame of `frameSeconds` (see the step comments inside).
  void Frame(double frameSeconds);
  void RunFrames(int count, double frameSeconds);

  TimeState& time() { return time_; }
  SceneManager& scenes() { return scenes_; }
  Scheduler& scheduler() { return scheduler_; }

  // The system of type T, created on first use.
  template <class T>
  T& System() {
    const std::size_t id = SystemId<T>();
    if (id >= systemsById_.size()) systemsById_.resize(id + 1, nullptr);
    if (systemsById_[id] == nullptr) {
      auto made = std::make_unique<T>();
      systemsById_[id] = made.get();
      AddSystem(std::move(made));
    }
    return *static_cast<T*>(systemsById_[id]);
  }
  template <class T>
  T* FindSystem() const {
    const std::size_t id = SystemId<T>();
    return id < systemsById_.size() ? static_cast<T*>(systemsById_[id]) : nullptr;
  }

  bool inFrame() const { return inFrame_; }
  // The frame length the loop uses (the console's `step` runs frames of it).
  double frameSeconds() const { return frameSeconds_; }
  void SetFrameSeconds(double seconds) { frameSeconds_ = seconds > 0.0 ? seconds : frameSeconds_; }
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // Raised at the end of every frame, after reclaiming (the console steps).
  void SetAfterFrame(std::function<void()> fn) { afterFrame_ = std::move(fn); }

  // Tells every live component the application is quitting (the game
  // saves there) — the app calls it once before shutting down.
  void NotifyApplicationQuit();
  void NotifyApplicationPause(bool paused);

  // ---- used by the object model ----------------------------------------
  void QueueStart(Component& c);
  void AddToCallbackLists(Component& c);
  void RemoveFromCallbackLists(Component& c);
  void QueueReclaim(GameObject& root);
  void QueueReclaim(Component& c);
  // Runs fn guarding against exceptions: one broken component never stops
  // the frame. Returns false when fn threw.
  template <class F>
  static bool Guarded(const Component* c, const char* callback, F&& fn) {
    try {
      fn();
      return true;
    } catch (const std::exception& e) {
      LogCallbackException(c, callback, e.what());
    } catch (...) {
      LogCallbackException(c, callback, "unknown exception");
    }
    return false;
  }
  static void LogCallbackException(const Component* c, const char* callback, const char* what);
  // Reclaims destroyed objects now (end of frame, scene unload, shutdown).
  void ReclaimDestroyed();

private:
  template <class T>
  static std::size_t SystemId() {
    static const std::size_t id = nextSystemId_++;
    return id;
  }
  void AddSystem(std::unique_ptr<EngineSystem> system);
  void RunPendingStarts();
  void FixedSteps();

  static inline std::size_t nextSystemId_ = 0;

  TimeState time_;
  Scheduler scheduler_;
  SceneManager scenes_;
  CallbackList fixedUpdates_;
  CallbackList updates_;
  CallbackList lateUpdates_;
  std::vector<Ref<Component>> pendingStarts_;
  std::vector<std::unique_ptr<GameObject>> deadObjects_;
  std::vector<Component*> deadComponents_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;  // in hook order
  std::vector<EngineSystem*> systemsById_;
  std::function<void()> afterFrame_;
  Runtime* previous_ = nullptr;
  double frameSeconds_ = 1.0 / 60.0;
  bool inFrame_ = false;
  bool quitRequested_ = false;
};

}  // namespace engine
