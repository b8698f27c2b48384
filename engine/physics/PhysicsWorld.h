#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/TouchIslandWorld.h"

class btDbvtBroadphase;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
struct btOverlapFilterCallback;

namespace engine {

class Collider;
class Joint;
class Rigidbody;

struct PhysicsStats {
  int bodies = 0;
  int colliders = 0;
  int contacts = 0;
  int awakeBodies = 0;       // simulated bodies not asleep
  int restingBodies = 0;     // asleep on their own in an island that is not
  int overlappingPairs = 0;  // pairs the broadphase hands to the narrowphase
  double lastStepMilliseconds = 0.0;
};

// The simulation of one runtime, on Bullet. Components register themselves
// while enabled; changes are applied in one pass before the next step or
// query, so a frame may add, resize and remove freely. Each fixed step:
// transforms moved by game code reach their bodies, the world steps,
// bodies write back, joints break, then trigger and collision callbacks.
class PhysicsWorld : public EngineSystem {
public:
  // Flags kept on every Bullet collision object (its user index 2).
  static constexpr int kTriggerFlag = 1;
  static constexpr int kHasBodyFlag = 2;  // moves with a Rigidbody
  static constexpr int kSimulatedFlag = 4;
  static constexpr int kBodyObjectFlag = 8;  // the user pointer is a Rigidbody, not a Collider

  PhysicsWorld();
  ~PhysicsWorld() override;

  int Order() const override { return 100; }
  void OnFixedStep(float dt) override;

  Vector3 gravity() const { return gravity_; }
  void SetGravity(const Vector3& g);
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const;
  // Which layers meet which, bit b of entry a.
  using LayerMatrix = std::array<std::uint32_t, Layers::kCount>;
  // The matrix new worlds start with.
  static LayerMatrix& DefaultMatrix();
  // Returns whether the matrix changed.
  static bool IgnoreLayerCollision(LayerMatrix& matrix, int a, int b, bool ignore);
  bool LayersCollide(int a, int b) const;
  bool queriesHitTriggers() const { return queriesHitTriggers_; }
  void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
  PhysicsStats stats() const;

  // Brings Bullet up to date with every change since the last call
  // (queries call it; it costs nothing when nothing changed). Destroyed
  // components leave at the next step; until then queries skip them.
  void Flush();
  btDiscreteDynamicsWorld& bullet() { return *world_; }
  btDbvtBroadphase& broadphase() { return *broadphase_; }
  // Wakes a body that sleeps or rests on its own in a restless heap.
  void Wake(btRigidBody& body) { world_->Wake(body); }
  // The collider behind a Bullet object (and compound child), or null.
  static Collider* ColliderOf(const btCollisionObject* object, int childIndex);
  static Rigidbody* BodyOf(const btCollisionObject* object);

  // ---- called by the components --------------------------------------
  void Add(Collider& c);
  void Remove(Collider& c);
  void Changed(Collider& c);
  void Add(Rigidbody& rb);
  void Remove(Rigidbody& rb);
  void Changed(Rigidbody& rb);
  void Add(Joint& j);
  void Remove(Joint& j);
  void Changed(Joint& j);
  float fixedStep() const { return fixedStep_; }

private:
  template <class T>
  static void SwapRemove(std::vector<T*>& list, T& item);
  void ApplyChanges();
  void DeliverIfIdle();
  void DropDestroyed();
  void MarkDirty(Collider& c);
  void MarkDirty(Rigidbody& rb);
  void MarkDirty(Joint& j);
  void ResolveCollider(Collider& c);
  void DetachCollider(Collider& c);
  void RebuildBody(Rigidbody& rb);
  void RemoveBodyFromWorld(Rigidbody& rb);
  void BuildJoint(Joint& j);
  void DestroyConstraint(Joint& j);
  void RefreshJointPair(const Joint& j);
  void AddObject(btCollisionObject& object);
  void RemoveObject(btCollisionObject& object);
  void PlaceOwnObject(Collider& c);
  void WakeOwnObject(btCollisionObject& object);
  void SleepOwnObjects();
  void SyncBeforeStep();
  void UpdateCompoundParts(Rigidbody& rb);
  void WriteBackAfterStep();
  void BreakJoints();
  void SortBodiesByDepth();
  void RefilterAll();

  std::unique_ptr<btCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btCollisionAlgorithmCreateFunc> capsuleBox_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btConstraintSolver> solver_;
  std::unique_ptr<TouchIslandWorld> world_;
  std::unique_ptr<btOverlapFilterCallback> filter_;
  ContactTracker contacts_;

  std::vector<Collider*> colliders_;
  std::vector<Rigidbody*> bodies_;
  std::vector<Joint*> joints_;
  std::vector<Collider*> dirtyColliders_;
  std::vector<Rigidbody*> dirtyBodies_;
  std::vector<Joint*> dirtyJoints_;
  std::vector<Collider*> removed_;                          // left while callbacks were pending
  std::vector<std::unique_ptr<btCollisionShape>> retired_;  // freed after compounds are rebuilt
  std::vector<Collider*> followers_;                        // own objects that move with a body
  std::vector<btCollisionObject*> wokenObjects_;            // own objects awake for the next step
  bool followersDirty_ = false;
  bool bodyOrderDirty_ = false;

  LayerMatrix matrix_;
  Vector3 gravity_{0.0f, -9.81f, 0.0f};
  float fixedStep_ = 0.02f;
  bool queriesHitTriggers_ = true;
  double lastStepMilliseconds_ = 0.0;
  int busy_ = 0;
};

}  // namespace engine
