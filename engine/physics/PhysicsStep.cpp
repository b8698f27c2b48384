// The fixed step of the physics world and the joints it builds and breaks.

#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// ---- joints ---------------------------------------------------------------

void PhysicsWorld::BuildJoint(Joint& j) {
  // Cleared first because the early returns below are not final: ApplyChanges marks a joint that
  // has no constraint and is not broken again whenever a body or collider changes, so it waits for
  // both bodies.
  j.dirty_ = false;
  DestroyConstraint(j);
  if (j.broken_) return;
  Rigidbody* a = j.GetComponent<Rigidbody>();
  if (a == nullptr || a->world_ != this || !a->inWorld_) return;
  Rigidbody* b = j.connectedBody();
  if (b != nullptr && (b->world_ != this || !b->inWorld_)) return;
  if (b == a) {
    Log::Error("joint on '" + j.gameObject().Path() + "' is connected to its own body");
    return;
  }
  // Anchors pass through world space because a body's frame may sit at its collider's centre
  // instead of the object's origin. With an unrotated object at the origin and a centre offset of
  // (0, 1, 0), anchor (0, 0, 0) becomes anchorA (0, -1, 0).
  const btTransform poseA = a->body_->getWorldTransform();
  const btVector3 anchorWorld = ToBullet(j.transform().TransformPoint(j.anchor_));
  Joint::Frames frames;
  frames.anchorA = FromBullet(poseA.invXform(anchorWorld));
  btRigidBody* bodyB = &btTypedConstraint::getFixedBody();
  if (b != nullptr) {
    const btTransform poseB = b->body_->getWorldTransform();
    const btVector3 connectedWorld =
        j.autoConfigureConnectedAnchor_ ? anchorWorld : ToBullet(b->transform().TransformPoint(j.connectedAnchor_));
    frames.anchorB = FromBullet(poseB.invXform(connectedWorld));
    // A's rotation as seen from B, so the present relative pose is the joint's rest pose; two
    // bodies turned alike give the identity.
    frames.rotationB = FromBullet(poseB.getRotation().inverse() * poseA.getRotation());
    bodyB = b->body_.get();
  } else {
    // Bullet's fixed body sits at the world origin, so without a connected body the anchor is
    // simply a world point.
    frames.anchorB = j.autoConfigureConnectedAnchor_ ? FromBullet(anchorWorld) : j.connectedAnchor_;
    frames.rotationB = FromBullet(poseA.getRotation());
  }
  if (j.autoConfigureConnectedAnchor_) {
    // Stored in the connected object's own space, whereas frames.anchorB is in the frame of its
    // Bullet body.
    j.connectedAnchor_ = b != nullptr ? b->transform().InverseTransformPoint(FromBullet(anchorWorld)) : frames.anchorB;
  }
  j.constraint_ = j.MakeConstraint(*a->body_, *bodyB, frames);
  j.feedback_ = std::make_unique<btJointFeedback>();
  j.constraint_->setJointFeedback(j.feedback_.get());
  j.constraint_->enableFeedback(true);
  // Bullet's flag means "disable collisions between the two", hence the negation; PairFilter sees
  // it through checkCollideWith.
  world_->addConstraint(j.constraint_.get(), !j.enableCollision_);
  j.builtA_ = a;
  j.builtB_ = b;
  RefreshJointPair(j);
  Wake(*a->body_);
  if (b != nullptr) Wake(*b->body_);
}

void PhysicsWorld::DestroyConstraint(Joint& j) {
  if (!j.constraint_) return;
  // The world and the constraint hold plain pointers, so the constraint leaves the world before it
  // is freed, and the feedback goes last. The pair is refreshed once the filter no longer sees the
  // link, but while builtA_ and builtB_ still name the bodies.
  world_->removeConstraint(j.constraint_.get());
  j.constraint_.reset();
  j.feedback_.reset();
  RefreshJointPair(j);
  j.builtA_ = nullptr;
  j.builtB_ = nullptr;
}

// The pair filter keeps two bodies a joint holds apart out of the pair
// cache, but only decides as a pair first overlaps: a joint made or
// removed while its bodies already overlap updates their pair here.
void PhysicsWorld::RefreshJointPair(const Joint& j) {
  if (j.builtA_ == nullptr || j.builtB_ == nullptr || !j.builtA_->inWorld_ || !j.builtB_->inWorld_) return;
  auto* a = static_cast<btDbvtProxy*>(j.builtA_->body_->getBroadphaseHandle());
  auto* b = static_cast<btDbvtProxy*>(j.builtB_->body_->getBroadphaseHandle());
  if (a == nullptr || b == nullptr) return;
  btOverlappingPairCache& pairs = *world_->getPairCache();
  if (!filter_->needBroadphaseCollision(a, b)) {
    pairs.removeOverlappingPair(a, b, dispatcher_.get());
  } else if (Intersect(a->leaf->volume, b->leaf->volume)) {
    // Needed when a joint goes while its bodies overlap: the broadphase reports only new overlaps,
    // so they would otherwise pass through each other until they parted and met again.
    pairs.addOverlappingPair(a, b);
  }
}

void PhysicsWorld::BreakJoints() {
  for (std::size_t i = 0; i < joints_.size(); ++i) {
    Joint* j = joints_[i];
    if (!j->constraint_) continue;
    btJointFeedback& fb = *j->feedback_;
    const float force = fb.m_appliedForceBodyA.length();
    const float torque = fb.m_appliedTorqueBodyA.length();
    // The solver adds into the feedback, so each step starts it at zero.
    fb.m_appliedForceBodyA.setZero();
    fb.m_appliedTorqueBodyA.setZero();
    fb.m_appliedForceBodyB.setZero();
    fb.m_appliedTorqueBodyB.setZero();
    // The comparison is strict: with a breakForce_ of 100, a force of exactly 100 holds, and an
    // infinite limit never breaks.
    if (force > j->breakForce_ || torque > j->breakTorque_) {
      DestroyConstraint(*j);
      // Keeps BuildJoint and ApplyChanges from making the constraint anew while the destroyed
      // component is still registered.
      j->broken_ = true;
      Destroy(j);
    }
  }
}

// ---- the step -------------------------------------------------------------

void PhysicsWorld::SyncBeforeStep() {
  for (Rigidbody* rb : bodies_) {
    if (!rb->inWorld_) continue;
    Transform& t = rb->transform();
    btRigidBody& body = *rb->body_;
    if (const int layer = t.gameObject().layer(); layer != rb->syncedLayer_) {
      // The filter reads the layer only when a pair forms, so the body leaves and re-enters to
      // have its pairs judged again.
      world_->removeRigidBody(&body);
      body.setUserIndex(layer);
      world_->addRigidBody(&body);
      rb->syncedLayer_ = layer;
    }
    const bool moved = t.worldVersion() != rb->syncedVersion_;
    if (moved || rb->hasMovePosition_ || rb->hasMoveRotation_) {
      // If game code left the transform alone, the base is the body's current pose, so a move of
      // position alone keeps its rotation. The centre offset is added last since it turns with the
      // new rotation.
      btTransform objectPose = moved ? PoseOf(t) : ObjectPoseOf(body.getWorldTransform(), rb->centerOffset_);
      if (rb->hasMovePosition_) objectPose.setOrigin(ToBullet(rb->movePosition_));
      if (rb->hasMoveRotation_) objectPose.setRotation(ToBullet(rb->moveRotation_));
      const btTransform pose = OffsetPose(objectPose, rb->centerOffset_);
      // A kinematic body sweeps to its target during the step (Bullet
      // derives its velocity from the motion, which pushes what it meets);
      // a simulated one is placed there.
      rb->motion_->setWorldTransform(pose);
      if (!rb->isKinematic_) {
        body.setWorldTransform(pose);
        body.setInterpolationWorldTransform(pose);
        Wake(body);
      }
    }
    if (rb->usesCompound_) UpdateCompoundParts(*rb);
    rb->syncedVersion_ = t.worldVersion();
    rb->velocityBeforeStep_ = FromBullet(body.getLinearVelocity());
    rb->ApplyPending();
  }
  for (Collider* c : colliders_) {
    if (!c->object_) continue;
    const Transform& t = c->transform();
    if (const int layer = c->gameObject().layer(); layer != c->syncedLayer_) {
      RemoveObject(*c->object_);
      c->object_->setUserIndex(layer);
      AddObject(*c->object_);
      c->syncedLayer_ = layer;
    }
    if (t.worldVersion() == c->syncedVersion_) continue;
    // Scale is built into the shape, so a change of it needs a new shape; any other movement only
    // needs a new pose.
    if (t.lossyScale() != c->builtScale_) {
      ResolveCollider(*c);
    } else {
      PlaceOwnObject(*c);
    }
  }
}

void PhysicsWorld::UpdateCompoundParts(Rigidbody& rb) {
  // Colliders on child objects may be animated relative to their body (a
  // swinging arm's hit box): their part of the compound follows.
  const btTransform toBody = PoseOf(rb.transform()).inverse();
  bool changed = false;
  for (std::size_t i = 0; i < rb.colliders_.size(); ++i) {
    const Collider& c = *rb.colliders_[i];
    if (&c.gameObject() == &rb.gameObject()) continue;
    Vector3 position;
    Quaternion rotation;
    c.WorldPose(position, rotation);
    const btTransform part = toBody * ToBullet(position, rotation);
    // Child i is collider i because RebuildBody adds them in that order.
    const btTransform& was = rb.compound_->getChildTransform(static_cast<int>(i));
    // The limit is a squared length, so shifts up to 0.00001 are ignored. The absolute value is
    // there because q and -q are the same rotation.
    const bool moved = (part.getOrigin() - was.getOrigin()).length2() > 1e-10f ||
                       btFabs(part.getRotation().dot(was.getRotation())) < 1.0f - 1e-7f;
    if (!moved) continue;
    rb.compound_->updateChildTransform(static_cast<int>(i), part, false);
    changed = true;
  }
  if (!changed) return;
  rb.compound_->recalculateLocalAabb();
  Wake(*rb.body_);
}

void PhysicsWorld::WriteBackAfterStep() {
  for (Rigidbody* rb : bodies_) {
    if (!rb->inWorld_) continue;
    const bool moved = rb->hasMovePosition_ || rb->hasMoveRotation_;
    rb->hasMovePosition_ = false;
    rb->hasMoveRotation_ = false;
    // A kinematic body follows its transform, so it writes back only after a requested move; a
    // sleeping simulated body has not moved.
    if (rb->isKinematic_ ? !moved : !rb->body_->isActive()) continue;
    const btTransform pose = ObjectPoseOf(rb->body_->getWorldTransform(), rb->centerOffset_);
    rb->transform().SetPositionAndRotation(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
  }
  // After all writes: a parent's write moves its children's transforms too.
  for (Rigidbody* rb : bodies_) rb->syncedVersion_ = rb->transform().worldVersion();
  for (Collider* c : followers_) {
    if (c->transform().worldVersion() != c->syncedVersion_) PlaceOwnObject(*c);
  }
}

void PhysicsWorld::OnFixedStep(float dt) {
  // Written this way round so that NaN is refused along with zero and negative steps.
  if (!(dt > 0.0f)) return;
  const auto start = std::chrono::steady_clock::now();
  // While busy_ is above zero, DeliverIfIdle holds callbacks back, so none runs in the middle of
  // the step.
  ++busy_;
  // Set before ApplyChanges, since RebuildBody converts drag with it: drag 1 at 0.02 keeps 0.98 of
  // the speed per step, about 0.364 per second, so damping is about 0.636.
  fixedStep_ = dt;
  DropDestroyed();
  ApplyChanges();
  SyncBeforeStep();
  // Zero substeps makes Bullet take one step of exactly dt, with no leftover time or
  // interpolation.
  world_->stepSimulation(dt, 0, dt);
  SleepOwnObjects();
  WriteBackAfterStep();
  BreakJoints();
  contacts_.Update(*dispatcher_);
  --busy_;
  lastStepMilliseconds_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  // Last, so callbacks see finished transforms, may change components freely and are not counted
  // in the step time.
  DeliverIfIdle();
}

}  // namespace engine
