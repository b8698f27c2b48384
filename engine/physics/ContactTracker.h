#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Collision.h"

class btCollisionDispatcher;
class btPersistentManifold;

namespace engine {

class Collider;

// Turns Bullet's contact manifolds into the trigger and collision
// callbacks: after each step the touching pairs are compared with the last
// step's. Pairs hold raw pointers only to colliders registered with the
// world (Forget drops them on the way out), and every callback re-checks
// its targets, since a callback may destroy anything.
class ContactTracker {
public:
  // After a step: works out enter / stay / exit and collision enter and
  // queues them; Deliver raises them.
  void Update(btCollisionDispatcher& dispatcher);
  // A collider leaves the world: its trigger stays end with an exit.
  void Forget(const Collider& c);
  // Raises everything queued; callbacks may queue more, which also goes.
  void Deliver();
  bool delivering() const { return !delivering_.empty(); }
  // Touching contact points found by the last Update.
  int contactCount() const { return contactCount_; }

private:
  enum class Kind : std::uint8_t { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, Cancelled };
  struct Pair {
    std::uint64_t keyA = 0;
    std::uint64_t keyB = 0;
    Collider* a = nullptr;
    Collider* b = nullptr;
  };
  struct Touch {
    Pair pair;
    const btPersistentManifold* manifold = nullptr;
    bool swapped = false;  // the manifold's first body is pair.b
  };
  struct Event {
    Kind kind;
    Pair pair;
    std::size_t firstContact = 0;  // collision enter: its points in contacts_, seen from a
    std::size_t contactCount = 0;
  };

  static Pair MakePair(Collider* a, Collider* b, bool& swapped);
  // Cancels the pair's enter if it has not been raised yet.
  bool CancelPendingEnter(const Pair& pair);
  void RaiseCollision(const Event& e);

  std::vector<Pair> triggers_;
  std::vector<Pair> scratch_;
  std::vector<Touch> touches_;
  int stamp_ = 0;  // counts updates; see Update
  std::vector<Event> events_;
  std::vector<Event> delivering_;
  std::size_t deliverIndex_ = 0;
  // Manifolds may go away inside a callback, so points are copied out.
  std::vector<ContactPoint> contacts_;
  std::vector<ContactPoint> deliveringContacts_;
  int contactCount_ = 0;
};

}  // namespace engine
