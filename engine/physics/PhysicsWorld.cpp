#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NonFinite.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/CapsuleBoxAlgorithm.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SimdRowSolvers.h"

namespace engine {
namespace {

// Which pairs Bullet should look at: the layer matrix, plus the pairs that
// can never matter (two solid objects neither of which is simulated, a
// trigger with nothing that moves as a body, two parts of one body, two
// bodies of one group (a ragdoll's limbs), two bodies a joint keeps from
// colliding).
struct PairFilter : btOverlapFilterCallback {
  explicit PairFilter(const PhysicsWorld& w) : world(w) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    const int fa = a->getUserIndex2();
    const int fb = b->getUserIndex2();
    if (((fa | fb) & PhysicsWorld::kTriggerFlag) != 0) {
      if (((fa | fb) & PhysicsWorld::kHasBodyFlag) == 0) return false;
    } else if (((fa | fb) & PhysicsWorld::kSimulatedFlag) == 0) {
      return false;
    }
    if ((fa & fb & PhysicsWorld::kHasBodyFlag) != 0) {
      const Rigidbody* bodyA = PhysicsWorld::BodyOf(a);
      const Rigidbody* bodyB = PhysicsWorld::BodyOf(b);
      if (bodyA == bodyB) return false;
      const int group = bodyA->selfCollisionGroup();
      if (group != 0 && group == bodyB->selfCollisionGroup()) return false;
    }
    if ((fa & fb & PhysicsWorld::kBodyObjectFlag) != 0 && !a->checkCollideWith(b)) return false;
    return world.LayersCollide(a->getUserIndex(), b->getUserIndex());
  }
  const PhysicsWorld& world;
};

int DepthOf(const Transform& t) {
  int depth = 0;
  for (const Transform* p = t.parent(); p != nullptr; p = p->parent()) ++depth;
  return depth;
}

}  // namespace

PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      capsuleBox_(CapsuleBoxAlgorithm::Register(*dispatcher_, *configuration_)),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<SimdImpulseSolver>()),
      world_(std::make_unique<TouchIslandWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                configuration_.get())),
      filter_(std::make_unique<PairFilter>(*this)),
      matrix_(DefaultMatrix()) {
  world_->setGravity(ToBullet(gravity_));
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  // Static objects only need new bounds when they move, and we tell Bullet
  // when they do; checking all of them every step is most of a city's cost.
  world_->setForceUpdateAllAabbs(false);
  world_->SetSleepDelayOf([](const btRigidBody& body) -> btScalar {
    const Rigidbody* rb = BodyOf(&body);
    return rb != nullptr ? rb->sleepDelay() : gDeactivationTime;
  });
}

PhysicsWorld::~PhysicsWorld() {
  // Components normally leave first; whatever is left lets go of Bullet
  // here so nothing points into a deleted world.
  ++busy_;  // no callbacks from a world that is going away
  while (!joints_.empty()) Remove(*joints_.back());
  while (!colliders_.empty()) Remove(*colliders_.back());
  while (!bodies_.empty()) Remove(*bodies_.back());
  retired_.clear();
}

void PhysicsWorld::SetGravity(const Vector3& g) {
  if (RefuseNonFinite("physics world", "gravity", g)) return;
  gravity_ = g;
  world_->setGravity(ToBullet(g));
  for (Rigidbody* rb : bodies_) {
    if (rb->body_) Wake(*rb->body_);
  }
}

PhysicsWorld::LayerMatrix& PhysicsWorld::DefaultMatrix() {
  static LayerMatrix matrix = [] {
    LayerMatrix all;
    all.fill(~0u);
    return all;
  }();
  return matrix;
}

bool PhysicsWorld::IgnoreLayerCollision(LayerMatrix& matrix, int a, int b, bool ignore) {
  if (a < 0 || b < 0 || a >= Layers::kCount || b >= Layers::kCount) return false;
  const auto ua = static_cast<std::size_t>(a);
  const auto ub = static_cast<std::size_t>(b);
  const std::uint32_t before = matrix[ua];
  if (ignore) {
    matrix[ua] &= ~(1u << ub);
    matrix[ub] &= ~(1u << ua);
  } else {
    matrix[ua] |= 1u << ub;
    matrix[ub] |= 1u << ua;
  }
  return matrix[ua] != before;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (IgnoreLayerCollision(matrix_, a, b, ignore)) RefilterAll();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const { return !LayersCollide(a, b); }

bool PhysicsWorld::LayersCollide(int a, int b) const {
  if (a < 0 || b < 0 || a >= Layers::kCount || b >= Layers::kCount) return false;
  return (matrix_[static_cast<std::size_t>(a)] & (1u << static_cast<unsigned>(b))) != 0;
}

PhysicsStats PhysicsWorld::stats() const {
  PhysicsStats s;
  s.bodies = static_cast<int>(bodies_.size());
  s.colliders = static_cast<int>(colliders_.size());
  s.contacts = contacts_.contactCount();
  for (const Rigidbody* rb : bodies_) {
    if (rb->inWorld_ && !rb->isKinematic_ && rb->body_->isActive()) ++s.awakeBodies;
  }
  s.restingBodies = world_->restingCount();
  s.overlappingPairs = world_->getPairCache()->getNumOverlappingPairs();
  s.lastStepMilliseconds = lastStepMilliseconds_;
  return s;
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) {
  if (object == nullptr || object->getUserPointer() == nullptr) return nullptr;
  if ((object->getUserIndex2() & kBodyObjectFlag) == 0) return static_cast<Collider*>(object->getUserPointer());
  const auto* rb = static_cast<const Rigidbody*>(object->getUserPointer());
  const int i = rb->usesCompound_ ? childIndex : 0;
  if (i < 0 || i >= static_cast<int>(rb->colliders_.size())) return nullptr;
  return rb->colliders_[static_cast<std::size_t>(i)];
}

Rigidbody* PhysicsWorld::BodyOf(const btCollisionObject* object) {
  if (object == nullptr || object->getUserPointer() == nullptr) return nullptr;
  if ((object->getUserIndex2() & kBodyObjectFlag) != 0) return static_cast<Rigidbody*>(object->getUserPointer());
  return static_cast<Collider*>(object->getUserPointer())->attachedRigidbody();
}

// ---- registration ---------------------------------------------------------

template <class T>
void PhysicsWorld::SwapRemove(std::vector<T*>& list, T& item) {
  const int i = item.index_;
  if (i < 0 || i >= static_cast<int>(list.size()) || list[static_cast<std::size_t>(i)] != &item) return;
  list[static_cast<std::size_t>(i)] = list.back();
  list[static_cast<std::size_t>(i)]->index_ = i;
  list.pop_back();
  item.index_ = -1;
}

void PhysicsWorld::MarkDirty(Collider& c) {
  if (c.dirty_) return;
  c.dirty_ = true;
  dirtyColliders_.push_back(&c);
}

void PhysicsWorld::MarkDirty(Rigidbody& rb) {
  if (rb.dirty_) return;
  rb.dirty_ = true;
  dirtyBodies_.push_back(&rb);
}

void PhysicsWorld::MarkDirty(Joint& j) {
  if (j.dirty_) return;
  j.dirty_ = true;
  dirtyJoints_.push_back(&j);
}

void PhysicsWorld::Add(Collider& c) {
  if (c.world_ == this) return;
  c.world_ = this;
  c.index_ = static_cast<int>(colliders_.size());
  colliders_.push_back(&c);
  std::erase(removed_, &c);
  MarkDirty(c);
}

void PhysicsWorld::Changed(Collider& c) {
  if (c.world_ == this) MarkDirty(c);
}

void PhysicsWorld::Remove(Collider& c) {
  if (c.world_ != this) return;
  contacts_.Forget(c);
  DetachCollider(c);
  if (c.shape_) retired_.push_back(std::move(c.shape_));
  SwapRemove(colliders_, c);
  if (c.dirty_) std::erase(dirtyColliders_, &c);
  c.dirty_ = false;
  c.world_ = nullptr;
  // The body stays known until the exits naming it are raised.
  removed_.push_back(&c);
  DeliverIfIdle();
}

void PhysicsWorld::Add(Rigidbody& rb) {
  if (rb.world_ == this) return;
  rb.world_ = this;
  rb.index_ = static_cast<int>(bodies_.size());
  bodies_.push_back(&rb);
  bodyOrderDirty_ = true;
  MarkDirty(rb);
  // Colliders at and below the body now move with it.
  std::vector<Collider*> below;
  rb.gameObject().GetComponentsInChildren(below, true);
  for (Collider* c : below) {
    if (c->world_ == this) MarkDirty(*c);
  }
}

void PhysicsWorld::Changed(Rigidbody& rb) {
  if (rb.world_ == this) MarkDirty(rb);
}

void PhysicsWorld::Remove(Rigidbody& rb) {
  if (rb.world_ != this) return;
  if (rb.body_) {
    rb.velocity_ = rb.velocity();
    rb.angularVelocity_ = rb.angularVelocity();
  }
  RemoveBodyFromWorld(rb);
  for (Collider* c : rb.colliders_) MarkDirty(*c);
  rb.colliders_.clear();
  for (Collider* c : colliders_) {
    if (c->body_ == &rb) {
      c->body_ = nullptr;
      MarkDirty(*c);
    }
  }
  for (Collider* c : removed_) {
    if (c->body_ == &rb) c->body_ = nullptr;
  }
  rb.body_.reset();
  rb.motion_.reset();
  if (rb.compound_) rb.compound_.reset();
  SwapRemove(bodies_, rb);
  bodyOrderDirty_ = true;
  if (rb.dirty_) std::erase(dirtyBodies_, &rb);
  rb.dirty_ = false;
  rb.world_ = nullptr;
}

void PhysicsWorld::Add(Joint& j) {
  if (j.world_ == this) return;
  j.world_ = this;
  j.index_ = static_cast<int>(joints_.size());
  joints_.push_back(&j);
  MarkDirty(j);
}

void PhysicsWorld::Changed(Joint& j) {
  if (j.world_ == this) MarkDirty(j);
}

void PhysicsWorld::Remove(Joint& j) {
  if (j.world_ != this) return;
  DestroyConstraint(j);
  SwapRemove(joints_, j);
  if (j.dirty_) std::erase(dirtyJoints_, &j);
  j.dirty_ = false;
  j.world_ = nullptr;
}

// ---- applying changes -----------------------------------------------------

void PhysicsWorld::Flush() {
  ++busy_;
  ApplyChanges();
  --busy_;
  DeliverIfIdle();
}

void PhysicsWorld::DeliverIfIdle() {
  if (busy_ > 0 || contacts_.delivering()) return;
  contacts_.Deliver();
  for (Collider* c : removed_) {
    if (c->world_ == nullptr) c->body_ = nullptr;
  }
  removed_.clear();
}

void PhysicsWorld::DropDestroyed() {
  // Destroyed components stay registered until their OnDisable at the end
  // of the frame; from the moment of Destroy they must not collide.
  for (std::size_t i = joints_.size(); i-- > 0;) {
    if (i < joints_.size() && joints_[i]->IsDestroyed()) Remove(*joints_[i]);
  }
  for (std::size_t i = colliders_.size(); i-- > 0;) {
    if (i < colliders_.size() && colliders_[i]->IsDestroyed()) Remove(*colliders_[i]);
  }
  for (std::size_t i = bodies_.size(); i-- > 0;) {
    if (i < bodies_.size() && bodies_[i]->IsDestroyed()) Remove(*bodies_[i]);
  }
}

void PhysicsWorld::ApplyChanges() {
  if (dirtyColliders_.empty() && dirtyBodies_.empty() && dirtyJoints_.empty() && !bodyOrderDirty_ && !followersDirty_) {
    return;
  }
  const bool bodiesChanged = !dirtyBodies_.empty() || !dirtyColliders_.empty();
  for (std::size_t i = 0; i < dirtyColliders_.size(); ++i) {
    Collider* c = dirtyColliders_[i];
    if (c->world_ == this && c->dirty_) ResolveCollider(*c);
  }
  dirtyColliders_.clear();
  if (bodyOrderDirty_) SortBodiesByDepth();
  // Parents first, so that a child body's pose is taken after its parent's.
  std::sort(dirtyBodies_.begin(), dirtyBodies_.end(), [](const Rigidbody* a, const Rigidbody* b) {
    return a->depth_ != b->depth_ ? a->depth_ < b->depth_ : a->index_ < b->index_;
  });
  for (std::size_t i = 0; i < dirtyBodies_.size(); ++i) {
    Rigidbody* rb = dirtyBodies_[i];
    if (rb->world_ == this && rb->dirty_) RebuildBody(*rb);
  }
  dirtyBodies_.clear();
  retired_.clear();
  if (bodiesChanged) {
    // A joint waits until both its bodies exist.
    for (Joint* j : joints_) {
      if (!j->constraint_ && !j->broken_) MarkDirty(*j);
    }
  }
  for (std::size_t i = 0; i < dirtyJoints_.size(); ++i) {
    Joint* j = dirtyJoints_[i];
    if (j->world_ == this && j->dirty_) BuildJoint(*j);
  }
  dirtyJoints_.clear();
  if (followersDirty_) {
    followers_.clear();
    for (Collider* c : colliders_) {
      if (c->object_ && c->body_) followers_.push_back(c);
    }
    followersDirty_ = false;
  }
}

void PhysicsWorld::SortBodiesByDepth() {
  for (Rigidbody* rb : bodies_) rb->depth_ = DepthOf(rb->transform());
  std::stable_sort(bodies_.begin(), bodies_.end(),
                   [](const Rigidbody* a, const Rigidbody* b) { return a->depth_ < b->depth_; });
  for (std::size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->index_ = static_cast<int>(i);
  bodyOrderDirty_ = false;
}

void PhysicsWorld::AddObject(btCollisionObject& object) { world_->addCollisionObject(&object); }

void PhysicsWorld::RemoveObject(btCollisionObject& object) { world_->removeCollisionObject(&object); }

void PhysicsWorld::DetachCollider(Collider& c) {
  if (c.object_) {
    std::erase(wokenObjects_, c.object_.get());
    RemoveObject(*c.object_);
    c.object_.reset();
    followersDirty_ = true;
  }
  if (c.body_) {
    auto& parts = c.body_->colliders_;
    const auto at = std::find(parts.begin(), parts.end(), &c);
    if (at != parts.end()) {
      parts.erase(at);
      MarkDirty(*c.body_);
    }
  }
}

void PhysicsWorld::ResolveCollider(Collider& c) {
  c.dirty_ = false;
  DetachCollider(c);
  c.body_ = nullptr;
  for (Transform* t = &c.transform(); t != nullptr && c.body_ == nullptr; t = t->parent()) {
    if (auto* rb = t->gameObject().GetComponent<Rigidbody>(); rb != nullptr && rb->world_ == this) c.body_ = rb;
  }
  // The compound may still point at the old shape until its body is rebuilt.
  if (c.shape_) retired_.push_back(std::move(c.shape_));
  c.BuildShape();
  c.syncedVersion_ = c.transform().worldVersion();
  c.syncedLayer_ = c.gameObject().layer();
  if (c.shape_ == nullptr) return;
  if (c.body_ != nullptr && !c.isTrigger_ && !c.IsConcave()) {
    c.body_->colliders_.push_back(&c);
    MarkDirty(*c.body_);
    return;
  }
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(c.shape_.get());
  object->setUserPointer(&c);
  object->setUserIndex(c.syncedLayer_);
  int flags = 0;
  int collisionFlags = btCollisionObject::CF_STATIC_OBJECT;
  if (c.isTrigger_) {
    flags |= kTriggerFlag;
    collisionFlags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  }
  if (c.body_ != nullptr) {
    flags |= kHasBodyFlag;
    collisionFlags = (collisionFlags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    followersDirty_ = true;
  }
  object->setUserIndex2(flags);
  object->setCollisionFlags(collisionFlags);
  object->setActivationState(ISLAND_SLEEPING);
  c.object_ = std::move(object);
  PlaceOwnObject(c);
  AddObject(*c.object_);
}

void PhysicsWorld::PlaceOwnObject(Collider& c) {
  Vector3 position;
  Quaternion rotation;
  c.WorldPose(position, rotation);
  c.object_->setWorldTransform(ToBullet(position, rotation));
  if (c.object_->getBroadphaseHandle() != nullptr) world_->updateSingleAabb(c.object_.get());
  c.syncedVersion_ = c.transform().worldVersion();
  WakeOwnObject(*c.object_);
}

// An object of a collider's own (static, or riding on a body: a fire on a
// fallen fighter) sleeps like a body at rest: Bullet then neither renews
// its bounds every step nor tests it against sleeping bodies, whose last
// contacts with it stand. Placed or moved, it stays awake for the next
// step, so that a body asleep where it now is still meets it (a trigger
// put down on a fallen body).
void PhysicsWorld::WakeOwnObject(btCollisionObject& object) {
  if (object.getActivationState() == ISLAND_SLEEPING) {
    object.setActivationState(ACTIVE_TAG);
    wokenObjects_.push_back(&object);
  }
}

void PhysicsWorld::SleepOwnObjects() {
  for (btCollisionObject* object : wokenObjects_) object->setActivationState(ISLAND_SLEEPING);
  wokenObjects_.clear();
}

void PhysicsWorld::RemoveBodyFromWorld(Rigidbody& rb) {
  for (Joint* j : joints_) {
    if (j->builtA_ == &rb || j->builtB_ == &rb) {
      DestroyConstraint(*j);
      MarkDirty(*j);
    }
  }
  if (rb.body_ && rb.inWorld_) world_->removeRigidBody(rb.body_.get());
  rb.inWorld_ = false;
}

void PhysicsWorld::RebuildBody(Rigidbody& rb) {
  rb.dirty_ = false;
  const Transform& t = rb.transform();
  const btTransform objectPose = PoseOf(t);
  if (rb.body_ && rb.builtKinematic_ == rb.isKinematic_) {
    rb.velocity_ = rb.velocity();
    rb.angularVelocity_ = rb.angularVelocity();
  }
  if (rb.body_ && rb.inWorld_) world_->removeRigidBody(rb.body_.get());
  rb.inWorld_ = false;

  // The shape: one collider on the body's own object is used as it is (the
  // common case, and the cheapest for Bullet: a compound sends every pair
  // it is in down the slowest path). Off the origin, a body free to turn (a
  // ragdoll's limb) then turns about its collider's centre; one that may
  // turn about no axis at all (a walking character) has no pivot to care
  // about, so its frame may sit there too. Only a body frozen about some
  // axes but not all keeps a compound about its origin, since it turns
  // about that. Anything else is a compound too.
  btCollisionShape* shape = nullptr;
  std::unique_ptr<btCompoundShape> oldCompound = std::move(rb.compound_);
  rb.usesCompound_ = false;
  rb.centerOffset_ = Vector3(0.0f);
  const bool single = rb.colliders_.size() == 1 && &rb.colliders_[0]->gameObject() == &rb.gameObject();
  const int frozen = rb.constraints_ & RigidbodyConstraints::kFreezeRotation;
  const bool pivotFree = frozen == 0 || frozen == RigidbodyConstraints::kFreezeRotation;
  if (single && (pivotFree || rb.colliders_[0]->center() + rb.colliders_[0]->ShapeOrigin() == Vector3(0.0f))) {
    shape = rb.colliders_[0]->shape_.get();
    Vector3 position;
    Quaternion rotation;
    rb.colliders_[0]->WorldPose(position, rotation);
    rb.centerOffset_ = FromBullet(objectPose.invXform(ToBullet(position)));
  } else if (!rb.colliders_.empty()) {
    rb.compound_ = std::make_unique<btCompoundShape>(true, static_cast<int>(rb.colliders_.size()));
    const btTransform toBody = objectPose.inverse();
    for (Collider* c : rb.colliders_) {
      Vector3 position;
      Quaternion rotation;
      c->WorldPose(position, rotation);
      rb.compound_->addChildShape(toBody * ToBullet(position, rotation), c->shape_.get());
    }
    shape = rb.compound_.get();
    rb.usesCompound_ = true;
  } else {
    if (!rb.emptyShape_) rb.emptyShape_ = std::make_unique<btEmptyShape>();
    shape = rb.emptyShape_.get();
  }
  const btTransform pose = OffsetPose(objectPose, rb.centerOffset_);

  const float mass = rb.isKinematic_ ? 0.0f : std::max(rb.mass_, 1e-4f);
  btVector3 inertia(0, 0, 0);
  if (mass > 0.0f) {
    if (shape == rb.emptyShape_.get()) {
      inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);
    } else {
      shape->calculateLocalInertia(mass, inertia);
    }
  }
  if (!rb.body_) {
    rb.motion_ = std::make_unique<btDefaultMotionState>(pose);
    btRigidBody::btRigidBodyConstructionInfo info(mass, rb.motion_.get(), shape, inertia);
    rb.body_ = std::make_unique<btRigidBody>(info);
    rb.body_->setUserPointer(&rb);
  } else {
    rb.body_->setCollisionShape(shape);
    rb.body_->setMassProps(mass, inertia);
    rb.motion_->setWorldTransform(pose);
  }
  btRigidBody& body = *rb.body_;
  body.setWorldTransform(pose);
  body.setInterpolationWorldTransform(pose);
  body.updateInertiaTensor();
  oldCompound.reset();

  int flags = kBodyObjectFlag | kHasBodyFlag;
  int collisionFlags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (rb.isKinematic_) {
    collisionFlags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    flags |= kSimulatedFlag;
    body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0.0f);
  }
  body.setCollisionFlags(collisionFlags);
  body.setUserIndex(t.gameObject().layer());
  body.setUserIndex2(flags);
  if (rb.useGravity_) {
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
  } else {
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  }
  // Drag is per second as a fraction of the speed; Bullet damps by
  // (1 - d) per second, so convert at the fixed step.
  const float dt = fixedStep_;
  auto damping = [dt](float drag) {
    const float perStep = std::clamp(1.0f - drag * dt, 0.0f, 1.0f);
    return std::clamp(1.0f - std::pow(perStep, 1.0f / dt), 0.0f, 1.0f);
  };
  body.setDamping(damping(rb.drag_), damping(rb.angularDrag_));
  body.setSleepingThresholds(rb.sleepLinearThreshold_, rb.sleepAngularThreshold_);
  if (rb.continuous_ && shape != rb.emptyShape_.get()) {
    btVector3 low;
    btVector3 high;
    shape->getAabb(btTransform::getIdentity(), low, high);
    const btVector3 extent = high - low;
    const btScalar smallest = std::min({extent.x(), extent.y(), extent.z()});
    body.setCcdMotionThreshold(0.25f * smallest);
    body.setCcdSweptSphereRadius(0.4f * smallest);
  } else {
    body.setCcdMotionThreshold(0.0f);
  }
  world_->addRigidBody(&body);
  rb.inWorld_ = true;
  rb.builtKinematic_ = rb.isKinematic_;
  rb.ApplyConstraintFactors();
  if (!rb.isKinematic_) {
    body.setLinearVelocity(ToBullet(rb.velocity_) * body.getLinearFactor());
    body.setAngularVelocity(ToBullet(rb.angularVelocity_) * body.getAngularFactor());
  } else {
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
  }
  rb.syncedVersion_ = t.worldVersion();
  rb.syncedLayer_ = t.gameObject().layer();
}

void PhysicsWorld::RefilterAll() {
  for (Rigidbody* rb : bodies_) {
    if (!rb->inWorld_) continue;
    world_->removeRigidBody(rb->body_.get());
    world_->addRigidBody(rb->body_.get());
  }
  for (Collider* c : colliders_) {
    if (!c->object_) continue;
    RemoveObject(*c->object_);
    AddObject(*c->object_);
  }
}

}  // namespace engine
