#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// Bullet keeps manifold points up to its breaking distance (2 cm) before
// the shapes really meet; only points this close count as touching.
constexpr float kTouchDistance = 0.005f;

std::uint64_t KeyOf(const Collider& c) {
  return (static_cast<std::uint64_t>(c.Slot()) << 32) | static_cast<std::uint64_t>(c.Generation());
}

template <class P>
bool KeyLess(const P& x, const P& y) {
  return x.keyA != y.keyA ? x.keyA < y.keyA : x.keyB < y.keyB;
}

bool Usable(const Collider* c) { return c != nullptr && !c->IsDestroyed() && c->isActiveAndEnabled(); }

// Calls `call(component)` on every live component of the collider's object
// and, when the collider belongs to a body on another object, on that
// object's too. The object is re-checked after each call, and only then.
template <class F>
void RaiseOnSide(Collider& self, const char* callback, std::uint8_t callbackBit, F&& call) {
  Ref<GameObject> objects[2] = {&self.gameObject(), nullptr};
  if (Rigidbody* rb = self.attachedRigidbody(); rb != nullptr && &rb->gameObject() != &self.gameObject()) {
    objects[1] = &rb->gameObject();
  }
  for (const Ref<GameObject>& ref : objects) {
    GameObject* go = ref.Get();
    for (std::size_t i = 0; go != nullptr && i < go->components().size(); ++i) {
      Component* c = go->components()[i].get();
      if (c->IsDestroyed() || !c->MayUse(callbackBit)) continue;
      Runtime::Guarded(c, callback, [&] { call(*c); });
      go = ref.Get();  // only a callback can have destroyed it
    }
  }
}

}  // namespace

ContactTracker::Pair ContactTracker::MakePair(Collider* a, Collider* b, bool& swapped) {
  Pair p{KeyOf(*a), KeyOf(*b), a, b};
  swapped = p.keyB < p.keyA;
  if (swapped) {
    std::swap(p.keyA, p.keyB);
    std::swap(p.a, p.b);
  }
  return p;
}

void ContactTracker::Update(btCollisionDispatcher& dispatcher) {
  scratch_.clear();
  touches_.clear();
  contactCount_ = 0;
  // A manifold lives as long as its pair of shapes stays close, so it can
  // remember whether it touched last step (in the companion id, which only
  // Bullet's GPU pipeline uses): only fresh touches need their colliders.
  ++stamp_;
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const btManifoldPoint* first = nullptr;
    for (int p = 0; p < m->getNumContacts(); ++p) {
      const btManifoldPoint& point = m->getContactPoint(p);
      if (point.getDistance() > kTouchDistance) continue;
      if (first == nullptr) first = &point;
      ++contactCount_;
    }
    if (first == nullptr) continue;
    const int flags = m->getBody0()->getUserIndex2() | m->getBody1()->getUserIndex2();
    const bool trigger = (flags & PhysicsWorld::kTriggerFlag) != 0;
    if (!trigger) {
      const bool touchedBefore = m->m_companionIdA == stamp_ - 1;
      m->m_companionIdA = stamp_;
      if (touchedBefore) continue;
    }
    Collider* c0 = PhysicsWorld::ColliderOf(m->getBody0(), first->m_index0);
    Collider* c1 = PhysicsWorld::ColliderOf(m->getBody1(), first->m_index1);
    if (c0 == nullptr || c1 == nullptr || c0 == c1) continue;
    bool swapped = false;
    const Pair pair = MakePair(c0, c1, swapped);
    if (trigger) {
      scratch_.push_back(pair);
    } else {
      touches_.push_back({pair, m, swapped});
    }
  }

  // Triggers: enter, stay and exit from the sorted pair lists.
  std::sort(scratch_.begin(), scratch_.end(), KeyLess<Pair>);
  scratch_.erase(std::unique(scratch_.begin(), scratch_.end(),
                             [](const Pair& x, const Pair& y) { return x.keyA == y.keyA && x.keyB == y.keyB; }),
                 scratch_.end());
  std::size_t was = 0;
  std::size_t now = 0;
  while (was < triggers_.size() || now < scratch_.size()) {
    if (now == scratch_.size() || (was < triggers_.size() && KeyLess(triggers_[was], scratch_[now]))) {
      events_.push_back({Kind::TriggerExit, triggers_[was++]});
    } else if (was == triggers_.size() || KeyLess(scratch_[now], triggers_[was])) {
      events_.push_back({Kind::TriggerEnter, scratch_[now++]});
    } else {
      events_.push_back({Kind::TriggerStay, scratch_[now++]});
      ++was;
    }
  }
  triggers_.swap(scratch_);

  // Collisions: an enter for each pair that has just started touching, in
  // a stable order.
  std::stable_sort(touches_.begin(), touches_.end(),
                   [](const Touch& x, const Touch& y) { return KeyLess(x.pair, y.pair); });
  for (std::size_t i = 0; i < touches_.size();) {
    std::size_t end = i + 1;
    while (end < touches_.size() && touches_[end].pair.keyA == touches_[i].pair.keyA &&
           touches_[end].pair.keyB == touches_[i].pair.keyB) {
      ++end;
    }
    const Pair& pair = touches_[i].pair;
    const std::size_t firstContact = contacts_.size();
    for (std::size_t t = i; t < end; ++t) {
      const btPersistentManifold* m = touches_[t].manifold;
      for (int p = 0; p < m->getNumContacts(); ++p) {
        const btManifoldPoint& point = m->getContactPoint(p);
        if (point.getDistance() > kTouchDistance) continue;
        // Bullet's normal points from its second body towards its first.
        const Vector3 normal = FromBullet(point.m_normalWorldOnB);
        contacts_.push_back({FromBullet((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f),
                             touches_[t].swapped ? -normal : normal, point.getDistance(), pair.a, pair.b});
      }
    }
    events_.push_back({Kind::CollisionEnter, pair, firstContact, contacts_.size() - firstContact});
    i = end;
  }
}

void ContactTracker::Forget(const Collider& c) {
  const std::uint64_t key = KeyOf(c);
  for (std::size_t i = 0; i < triggers_.size();) {
    if (triggers_[i].keyA == key || triggers_[i].keyB == key) {
      // No exit for a stay that was never announced.
      if (!CancelPendingEnter(triggers_[i])) events_.push_back({Kind::TriggerExit, triggers_[i]});
      triggers_.erase(triggers_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

bool ContactTracker::CancelPendingEnter(const Pair& pair) {
  auto cancel = [&](Event& e) {
    if (e.kind != Kind::TriggerEnter || e.pair.keyA != pair.keyA || e.pair.keyB != pair.keyB) return false;
    e.kind = Kind::Cancelled;
    return true;
  };
  for (std::size_t i = deliverIndex_ + 1; i < delivering_.size(); ++i) {
    if (cancel(delivering_[i])) return true;
  }
  for (Event& e : events_) {
    if (cancel(e)) return true;
  }
  return false;
}

void ContactTracker::Deliver() {
  // A callback that removes a collider queues its exits here; the outer
  // call raises them once the current batch is done.
  if (!delivering_.empty()) return;
  while (!events_.empty()) {
    delivering_.swap(events_);
    deliveringContacts_.swap(contacts_);
    for (deliverIndex_ = 0; deliverIndex_ < delivering_.size(); ++deliverIndex_) {
      const Event e = delivering_[deliverIndex_];
      Collider* a = e.pair.a;
      Collider* b = e.pair.b;
      switch (e.kind) {
        case Kind::TriggerEnter:
        case Kind::TriggerStay: {
          const bool enter = e.kind == Kind::TriggerEnter;
          const char* name = enter ? "OnTriggerEnter" : "OnTriggerStay";
          const std::uint8_t bit = enter ? Component::kTriggerEnterBit : Component::kTriggerStayBit;
          if (!Usable(a) || !Usable(b)) break;
          RaiseOnSide(*a, name, bit, [&](Component& c) { enter ? c.OnTriggerEnter(*b) : c.OnTriggerStay(*b); });
          if (!Usable(a) || !Usable(b)) break;
          RaiseOnSide(*b, name, bit, [&](Component& c) { enter ? c.OnTriggerEnter(*a) : c.OnTriggerStay(*a); });
          break;
        }
        case Kind::TriggerExit:
          // The pair's colliders were registered when it was queued, so
          // their memory lasts to the end of the frame even if destroyed.
          RaiseOnSide(*a, "OnTriggerExit", Component::kTriggerExitBit, [&](Component& c) { c.OnTriggerExit(*b); });
          RaiseOnSide(*b, "OnTriggerExit", Component::kTriggerExitBit, [&](Component& c) { c.OnTriggerExit(*a); });
          break;
        case Kind::CollisionEnter:
          RaiseCollision(e);
          break;
        case Kind::Cancelled:
          break;
      }
    }
    delivering_.clear();
    deliverIndex_ = 0;
    deliveringContacts_.clear();
  }
}

void ContactTracker::RaiseCollision(const Event& e) {
  Collider* sides[2] = {e.pair.a, e.pair.b};
  Vector3 velocity[2];
  for (int s = 0; s < 2; ++s) {
    if (!Usable(sides[s])) return;
    const Rigidbody* rb = sides[s]->attachedRigidbody();
    velocity[s] = rb != nullptr ? rb->velocityBeforeStep() : Vector3(0.0f);
  }
  for (int s = 0; s < 2; ++s) {
    Collider* self = sides[s];
    Collider* other = sides[1 - s];
    if (!Usable(self) || !Usable(other)) return;
    Collision collision;
    collision.collider = other;
    collision.rigidbody = other->attachedRigidbody();
    collision.gameObject = &other->gameObject();
    collision.relativeVelocity = velocity[s] - velocity[1 - s];
    for (std::size_t p = e.firstContact; p < e.firstContact + e.contactCount; ++p) {
      ContactPoint point = deliveringContacts_[p];
      if (s == 1) {
        point.normal = -point.normal;
        std::swap(point.thisCollider, point.otherCollider);
      }
      collision.contacts.push_back(point);
    }
    RaiseOnSide(*self, "OnCollisionEnter", Component::kCollisionEnterBit,
                [&](Component& c) { c.OnCollisionEnter(collision); });
  }
}

}  // namespace engine
