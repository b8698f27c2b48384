#pragma once

#include <functional>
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
// subscribe or unsubscribe anyone (itself included) while the event is
// being raised: removed handlers are skipped, added ones wait for the next
// raise.
template <class... Args>
class Event {
public:
  using Handler = std::function<void(Args...)>;

  Event() : state_(std::make_shared<State>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  [[nodiscard]] Subscription Subscribe(Handler handler) {
    const int id = state_->nextId++;
    state_->handlers.push_back({id, std::make_shared<Handler>(std::move(handler))});
    std::weak_ptr<State> weak = state_;
    return Subscription([weak, id] {
      if (auto state = weak.lock()) state->Remove(id);
    });
  }

  void Raise(Args... args) {
    // Hold the state and each handler so that an event owner destroyed by a
    // handler does not pull the list from under the loop.
    std::shared_ptr<State> state = state_;
    const std::size_t count = state->handlers.size();
    ++state->raising;
    for (std::size_t i = 0; i < count && i < state->handlers.size(); ++i) {
      std::shared_ptr<Handler> handler = state->handlers[i].handler;
      if (handler && *handler) (*handler)(args...);
    }
    if (--state->raising == 0) state->Compact();
  }

  std::size_t HandlerCount() const {
    std::size_t n = 0;
    for (const auto& entry : state_->handlers) n += entry.handler ? 1 : 0;
    return n;
  }
  void Clear() { state_->handlers.clear(); }

private:
  struct Entry {
    int id;
    std::shared_ptr<Handler> handler;
  };
  struct State {
    std::vector<Entry> handlers;
    int nextId = 1;
    int raising = 0;  // nesting depth of Raise; entries are compacted at depth 0
    // Removal only empties the entry, so that indexes stay valid during a raise.
    void Remove(int id) {
      for (auto& entry : handlers) {
        if (entry.id == id) entry.handler.reset();
      }
    }
    void Compact() {
      std::erase_if(handlers, [](const Entry& entry) { return !entry.handler; });
    }
  };
  std::shared_ptr<State> state_;
};

}  // namespace engine
