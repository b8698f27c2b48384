#pragma once

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Unsubscribes when destroyed; a component holding its subscriptions as
// members is unsubscribed when it goes.
class Subscription {
public:
  Subscription() = default;
  explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
  ~Subscription() { Cancel(); }
  Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, nullptr)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Cancel();
      cancel_ = std::exchange(other.cancel_, nullptr);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;

  void Cancel() {
    if (cancel_) std::exchange(cancel_, nullptr)();
  }
  bool Active() const { return static_cast<bool>(cancel_); }

private:
  std::function<void()> cancel_;
};

// A multicast event. Handlers run in subscription order; a handler may
// subscribe or unsubscribe anyone (itself included), raise the event again
// or destroy the event's owner while the event is being raised: removed
// handlers are skipped, and handlers added during a raise join once the
// outermost raise is over.
//
// Raising is the hot path (the game raises events every frame), so it does
// no reference counting and moves nothing: during a raise the handler list
// only ever changes by marking, and the list is tidied when the outermost
// raise ends.
template <class... Args>
class Event {
public:
  using Handler = std::function<void(Args...)>;

  Event() : state_(std::make_shared<State>()) {}
  ~Event() {
    // Destroyed by one of its own handlers: the raise still walks the
    // state, which it frees when it unwinds.
    if (state_->raising > 0) {
      State* state = state_.get();
      state->keepAlive = std::move(state_);
    }
  }
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  [[nodiscard]] Subscription Subscribe(Handler handler) {
    State& state = *state_;
    const int id = state.nextId++;
    const bool live = static_cast<bool>(handler);
    // A running raise holds references into `handlers`: it must not grow.
    (state.raising > 0 ? state.pending : state.handlers).push_back({id, live, std::move(handler)});
    std::weak_ptr<State> weak = state_;
    return Subscription([weak, id] {
      if (auto alive = weak.lock()) alive->Remove(id);
    });
  }

  void Raise(Args... args) {
    // Only the state is touched from here on: a handler may destroy `this`.
    State& state = *state_;
    const RaiseScope scope(state);
    const std::size_t count = state.handlers.size();
    for (std::size_t i = 0; i < count; ++i) {
      Entry& entry = state.handlers[i];
      if (entry.live) entry.handler(args...);
    }
  }

  std::size_t HandlerCount() const {
    const auto live = [](const Entry& entry) { return entry.live; };
    return static_cast<std::size_t>(std::count_if(state_->handlers.begin(), state_->handlers.end(), live) +
                                    std::count_if(state_->pending.begin(), state_->pending.end(), live));
  }
  void Clear() {
    for (Entry& entry : state_->handlers) entry.live = false;
    for (Entry& entry : state_->pending) entry.live = false;
    state_->Changed();
  }

private:
  struct Entry {
    int id;
    bool live;
    Handler handler;
  };
  struct State {
    std::vector<Entry> handlers;  // ascending ids
    std::vector<Entry> pending;   // added during a raise; ascending ids, all above `handlers`
    int nextId = 1;
    int raising = 0;  // nesting depth of Raise
    bool removed = false;
    std::shared_ptr<State> keepAlive;  // set when the event went during a raise

    void Remove(int id) {
      const auto mark = [id](std::vector<Entry>& list) {
        const auto at = std::lower_bound(list.begin(), list.end(), id,
                                         [](const Entry& entry, int wanted) { return entry.id < wanted; });
        if (at == list.end() || at->id != id) return false;
        at->live = false;
        return true;
      };
      if (mark(handlers) || mark(pending)) Changed();
    }
    void Changed() {
      removed = true;
      if (raising == 0) Settle();
    }
    // Called when no raise is running.
    void Settle() {
      // A dropped handler's destructor may subscribe or unsubscribe too:
      // while this runs those changes only mark, and are picked up here.
      ++raising;
      while (removed) {
        removed = false;
        DropDead(handlers);
        DropDead(pending);
      }
      --raising;
      const auto dead = [](const Entry& entry) { return !entry.live; };
      std::erase_if(handlers, dead);
      std::erase_if(pending, dead);
      if (!pending.empty()) {
        handlers.insert(handlers.end(), std::make_move_iterator(pending.begin()),
                        std::make_move_iterator(pending.end()));
        pending.clear();
      }
      // Last: this frees the state itself.
      if (keepAlive) std::shared_ptr<State> last = std::move(keepAlive);
    }
    static void DropDead(std::vector<Entry>& list) {
      for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i].live && list[i].handler) list[i].handler = nullptr;
      }
    }
  };
  // Ends a raise also when a handler throws, so the list is still tidied.
  class RaiseScope {
  public:
    explicit RaiseScope(State& state) : state_(state) { ++state_.raising; }
    ~RaiseScope() {
      if (--state_.raising == 0 && (state_.removed || !state_.pending.empty() || state_.keepAlive)) state_.Settle();
    }
    RaiseScope(const RaiseScope&) = delete;
    RaiseScope& operator=(const RaiseScope&) = delete;

  private:
    State& state_;
  };
  std::shared_ptr<State> state_;
};

}  // namespace engine
