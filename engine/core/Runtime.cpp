#include "engine/core/Runtime.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

Runtime*& CurrentSlot() {
  static Runtime* current = nullptr;
  return current;
}

// Index of each per-frame callback in Component::listIndex_.
constexpr int kFixedList = 0;
constexpr int kUpdateList = 1;
constexpr int kLateList = 2;

}  // namespace

Runtime::Runtime()
    : fixedUpdates_(kFixedList, Component::kFixedUpdateBit),
      updates_(kUpdateList, Component::kUpdateBit),
      lateUpdates_(kLateList, Component::kLateUpdateBit) {
  previous_ = CurrentSlot();
  CurrentSlot() = this;
  ObjectTable::ReuseLowestSlotsFirst();
}

Runtime::~Runtime() {
  // Objects go first (their OnDestroy may still use systems), then systems
  // in reverse order of their hooks.
  scenes_.UnloadAll();
  ReclaimDestroyed();
  scheduler_.Clear();
  while (!systems_.empty()) systems_.pop_back();
  ObjectTable::ReuseLowestSlotsFirst();
  CurrentSlot() = previous_;
}

Runtime& Runtime::Current() { return *CurrentSlot(); }

bool Runtime::HasCurrent() { return CurrentSlot() != nullptr; }

void Runtime::LogCallbackException(const Component* c, const char* callback, const char* what) {
  std::string who = c ? std::string(c->TypeName()) + " on '" + c->gameObject().Path() + "'" : "callback";
  Log::Error("exception in " + who + " " + callback + ": " + what);
}

void Runtime::AddSystem(std::unique_ptr<EngineSystem> system) {
  const int order = system->Order();
  auto at = std::find_if(systems_.begin(), systems_.end(), [&](const auto& s) { return s->Order() > order; });
  systems_.insert(at, std::move(system));
}

void Runtime::Frame(double frameSeconds) {
  inFrame_ = true;
  TimeState& t = time_;

  // 1. Input and the clock. The frame's time is clamped before it feeds the
  //    fixed-step accumulator, so a stall costs at most 16 fixed steps.
  const double raw = std::max(0.0, frameSeconds);
  const double clamped = std::min(raw, static_cast<double>(t.maximumDeltaTime));
  const double scaled = clamped * t.timeScale;
  t.unscaledDeltaTime = static_cast<float>(raw);
  t.deltaTime = static_cast<float>(scaled);
  t.unscaledTime += raw;
  t.realtimeSinceStartup += raw;
  t.time += scaled;
  ++t.frameCount;
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFrameStart();

  // 2. Fixed steps: game forces first, then the simulation and its contacts.
  RunPendingStarts();
  FixedSteps();

  // 3. Frame logic, then timed calls and coroutines due this frame.
  RunPendingStarts();
  updates_.Dispatch([](Component* c) { Guarded(c, "Update", [c] { c->Update(); }); });
  scheduler_.RunUpdatePhase();

  // 4. Animation (root motion reaches OnAnimatorMove), then the callbacks
  //    that must see the animated pose.
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnAnimate(t.deltaTime);
  lateUpdates_.Dispatch([](Component* c) { Guarded(c, "LateUpdate", [c] { c->LateUpdate(); }); });

  // 5. Drawing, then what waits for the end of the frame.
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnRender();
  scheduler_.RunEndOfFramePhase();

  // 6. Destroyed objects go last, when nothing of this frame can touch them.
  ReclaimDestroyed();
  scenes_.AdvanceLoads();
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFrameEnd();
  inFrame_ = false;
  if (afterFrame_) afterFrame_();
}

void Runtime::FixedSteps() {
  TimeState& t = time_;
  t.fixedAccumulator += static_cast<double>(t.deltaTime);
  // The tolerance keeps 0.05 s frames at exactly 2, 3, 2, 3 ... steps.
  constexpr double kTolerance = 1e-7;
  const double step = t.fixedDeltaTime;
  while (step > 0.0 && t.fixedAccumulator + kTolerance >= step) {
    t.fixedAccumulator -= step;
    t.fixedTime += step;
    t.inFixedStep = true;
    fixedUpdates_.Dispatch([](Component* c) { Guarded(c, "FixedUpdate", [c] { c->FixedUpdate(); }); });
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFixedStep(t.fixedDeltaTime);
    t.inFixedStep = false;
  }
  if (t.fixedAccumulator < 0.0) t.fixedAccumulator = 0.0;
}

void Runtime::RunFrames(int count, double frameSeconds) {
  for (int i = 0; i < count && !quitRequested_; ++i) Frame(frameSeconds);
}

void Runtime::RunPendingStarts() {
  for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
    Component* c = pendingStarts_[i].Get();
    if (c == nullptr || c->started_ || !c->live_) continue;
    c->started_ = true;
    Guarded(c, "Start", [c] { c->Start(); });
    if (!c->IsDestroyed() && c->live_) AddToCallbackLists(*c);
  }
  pendingStarts_.clear();
}

void Runtime::QueueStart(Component& c) { pendingStarts_.emplace_back(&c); }

void Runtime::AddToCallbackLists(Component& c) {
  fixedUpdates_.Add(&c);
  updates_.Add(&c);
  lateUpdates_.Add(&c);
}

void Runtime::RemoveFromCallbackLists(Component& c) {
  fixedUpdates_.Remove(&c);
  updates_.Remove(&c);
  lateUpdates_.Remove(&c);
}

void Runtime::QueueReclaim(GameObject& root) {
  if (root.IsDestroyed()) return;
  root.MarkSubtreeDestroyed();
  // Out of the tree at once, so lookups, `tree` and child counts agree.
  Transform& t = root.transform();
  if (t.parent() != nullptr) {
    const Vector3 p = t.position();
    const Quaternion q = t.rotation();
    std::erase(t.parent_->children_, &t);
    t.parent_ = nullptr;
    t.localPosition_ = p;
    t.localRotation_ = q;
    t.Touch();
  } else {
    root.scene()->RemoveRoot(t);
  }
  std::function<void(GameObject&)> take = [&](GameObject& go) {
    Scene* scene = go.scene();
    deadObjects_.push_back(scene->Release(go));
    for (Transform* child : go.transform().children()) take(child->gameObject());
  };
  take(root);
}

void Runtime::QueueReclaim(Component& c) {
  if (c.IsDestroyed()) return;
  c.BeginDestroy();
  deadComponents_.push_back(&c);
}

void Runtime::ReclaimDestroyed() {
  // OnDisable / OnDestroy may destroy more: loop until nothing is left.
  while (!deadComponents_.empty() || !deadObjects_.empty()) {
    std::vector<Component*> components = std::move(deadComponents_);
    deadComponents_.clear();
    std::vector<GameObject*> owners;
    for (Component* c : components) {
      // A component whose object goes in the same frame goes with it below:
      // reclaiming the object's destroyed components here would free its
      // other components before their OnDisable.
      if (c->gameObject().IsDestroyed()) continue;
      if (c->live_) {
        c->live_ = false;
        Guarded(c, "OnDisable", [c] { c->OnDisable(); });
      }
      if (c->awoken_) Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
      owners.push_back(&c->gameObject());
    }
    for (GameObject* owner : owners) owner->RemoveDestroyedComponents();

    std::vector<std::unique_ptr<GameObject>> objects = std::move(deadObjects_);
    deadObjects_.clear();
    for (auto& go : objects) {
      for (std::size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (c->live_) {
          c->live_ = false;
          Guarded(c, "OnDisable", [c] { c->OnDisable(); });
        }
        if (c->awoken_) Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
      }
    }
    objects.clear();
  }
}

namespace {

// Snapshot first: a callback may create or destroy components.
void ForEachLiveComponent(const std::function<void(Component&)>& call) {
  std::vector<Ref<Component>> targets;
  ForEachSceneObject([&](GameObject& go) {
    for (const auto& c : go.components()) {
      if (c->isActiveAndEnabled()) targets.emplace_back(c.get());
    }
  });
  for (const auto& ref : targets) {
    if (Component* c = ref.Get()) call(*c);
  }
}

}  // namespace

void Runtime::NotifyApplicationQuit() {
  ForEachLiveComponent([](Component& c) { Guarded(&c, "OnApplicationQuit", [&c] { c.OnApplicationQuit(); }); });
}

void Runtime::NotifyApplicationPause(bool paused) {
  ForEachLiveComponent(
      [paused](Component& c) { Guarded(&c, "OnApplicationPause", [&c, paused] { c.OnApplicationPause(paused); }); });
}

}  // namespace engine
