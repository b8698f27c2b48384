// One fixed step of a city-like scene through our layer, beside the same
// work done directly with Bullet (the lower bound) in the same run.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "bench/physics/CityScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physbench {
namespace {

using engine::Vector3;

btVector3 Bt(const Vector3& v) { return {v.x, v.y, v.z}; }

// What a run times (the second argument): the step and the queries, or
// either alone. Both always run, so the scene goes through the same states
// whichever part is timed.
enum Part { kStepAndQueries = 0, kStepAlone = 1, kQueriesAlone = 2 };

// Runs both callables in every iteration and reports just the selected part through
// SetIterationTime, so the benchmark has to be registered with UseManualTime, as Sizes does. The
// second argument must hold a Part value. Both callables are taken by reference and keep their
// scene state between iterations.
template <class Simulate, class Query>
void TimeSteps(benchmark::State& state, Simulate& simulate, Query& query) {
  using Clock = std::chrono::steady_clock;
  // The warm-up advances the scene 30 * 0.02 = 0.6 simulated seconds outside the timed loop, so
  // the first contacts and buffer growth don't land in the results.
  for (int i = 0; i < kWarmUpSteps; ++i) {
    simulate();
    query();
  }
  const auto part = static_cast<Part>(state.range(1));
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    simulate();
    const Clock::time_point stepped = Clock::now();
    query();
    const Clock::time_point queried = Clock::now();
    // Three clock readings give the three windows: start to queried for both parts, start to
    // stepped for the step alone, and stepped to queried for the queries alone.
    const Clock::time_point from = part == kQueriesAlone ? stepped : start;
    const Clock::time_point to = part == kStepAlone ? stepped : queried;
    state.SetIterationTime(std::chrono::duration<double>(to - from).count());
  }
}

// Builds the city from game objects and components, then times it through the same TimeSteps as
// RawBulletStep. Sizes, masses and velocities here must be changed together with the raw side, or
// the two results stop being comparable.
void OurLayerStep(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  const CityLayout city = MakeCity(static_cast<int>(state.range(0)));
  engine::Runtime runtime;
  runtime.scenes().CreateEmptyScene("City");
  engine::GameObject* ground = engine::GameObject::Create("Ground");
  // The ground is 1 m thick and centred at -0.5, so its top is y = 0, where the blocks stand. Its
  // side is 2 * 250 + 20 = 520 m, which leaves a 10 m margin around the city.
  ground->transform().SetPosition({0, -0.5f, 0});
  ground->AddComponent<engine::BoxCollider>()->SetSize({2 * kCityHalfSize + 20, 1, 2 * kCityHalfSize + 20});
  for (const Block& b : city.blocks) {
    engine::GameObject* go = engine::GameObject::Create("Block");
    go->transform().SetPosition(b.position);
    go->AddComponent<engine::BoxCollider>()->SetSize(b.size);
  }
  for (const Mover& m : city.movers) {
    engine::GameObject* go = engine::GameObject::Create("Mover");
    go->transform().SetPosition(m.position);
    // Neither collider is given a size, so the scenes match only while the component defaults
    // equal the raw side's 0.5 m radius and 0.5 m half extents.
    if (m.sphere) {
      go->AddComponent<engine::SphereCollider>();
    } else {
      go->AddComponent<engine::BoxCollider>();
    }
    go->AddComponent<engine::Rigidbody>()->SetMass(20.0f);
  }
  std::vector<engine::Rigidbody*> walkers;
  for (const Vector3& p : city.walkers) {
    engine::GameObject* go = engine::GameObject::Create("Walker");
    go->transform().SetPosition(p);
    auto* capsule = go->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.4f);
    capsule->SetHeight(1.8f);
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->SetMass(80.0f);
    // Keeps the capsules upright while they are pushed around; the raw side gets this with a zero
    // angular factor.
    rb->SetFreezeRotation(true);
    walkers.push_back(rb);
  }
  engine::PhysicsWorld& world = engine::Physics::World();
  // One hit record and one overlap list are reused by all queries, so the loop itself creates no
  // containers.
  std::vector<engine::RaycastHit> hits(1);
  std::vector<engine::Collider*> overlapping;
  int found = 0;
  auto simulate = [&] {
    // Only x and z are overwritten. Keeping the current y lets gravity and ground contact go on
    // acting on the walker. The index pairs walkers with walkVelocities, which MakeCity fills in
    // step.
    for (std::size_t i = 0; i < walkers.size(); ++i) {
      const Vector3 v = walkers[i]->velocity();
      walkers[i]->SetVelocity({city.walkVelocities[i].x, v.y, city.walkVelocities[i].z});
    }
    world.OnFixedStep(kStep);
  };
  auto query = [&] {
    for (const Query& q : city.rays) found += engine::Physics::Raycast(q.origin, q.direction, hits[0], kRayLength);
    for (const Vector3& p : city.overlaps) {
      found += engine::Physics::OverlapSphere(p, kOverlapRadius, overlapping);
    }
  };
  TimeSteps(state, simulate, query);
  benchmark::DoNotOptimize(found);
  // Read once after the loop, so it describes the world as the last step left it, not an average.
  state.counters["contacts"] = world.stats().contacts;
}

// The same scene and queries written straight against Bullet.
struct RawCity {
  // Declaration order matters: the world is built from pointers to the four members above it, so
  // they must be constructed before it and destroyed after it.
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  // These are declared after the world and so die before it, which is why the destructor detaches
  // the objects first. Bodies come last so that they go before the motion states and shapes they
  // point to.
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> statics;
  std::vector<std::unique_ptr<btDefaultMotionState>> motions;
  std::vector<std::unique_ptr<btRigidBody>> bodies;

  // Adds a plain collision object, with no mass or motion state. Bullet boxes take half extents,
  // hence size * 0.5.
  void AddStatic(const Vector3& position, const Vector3& size) {
    shapes.push_back(std::make_unique<btBoxShape>(Bt(size * 0.5f)));
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(shapes.back().get());
    object->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(position)));
    // The mask leaves out the static group, so the broadphase makes no pairs between blocks that
    // overlap each other or touch the ground.
    world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    statics.push_back(std::move(object));
  }
  // Takes ownership of the shape and returns a pointer that stays owned by bodies, valid as long
  // as this RawCity lives. The mass must be above zero for a body that moves.
  btRigidBody* AddBody(const Vector3& position, std::unique_ptr<btCollisionShape> shape, float mass) {
    btVector3 inertia;
    shape->calculateLocalInertia(mass, inertia);
    motions.push_back(std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), Bt(position))));
    bodies.push_back(std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(mass, motions.back().get(), shape.get(), inertia)));
    // Moving the unique_ptr leaves the shape at the same address, so the pointer already given to
    // the body stays valid.
    shapes.push_back(std::move(shape));
    world.addRigidBody(bodies.back().get());
    return bodies.back().get();
  }
  // Runs before any member is destroyed, so the world and the objects are all still alive while
  // they are detached.
  ~RawCity() {
    for (auto& b : bodies) world.removeRigidBody(b.get());
    for (auto& s : statics) world.removeCollisionObject(s.get());
  }
};

// Collects each object touching the probe once. The caller sets found and probe before
// contactTest; neither is owned.
struct UniqueOverlaps : btCollisionWorld::ContactResultCallback {
  std::vector<const btCollisionObject*>* found = nullptr;
  const btCollisionObject* probe = nullptr;
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    // A positive distance is a gap: Bullet can report points that are close but not yet touching.
    // Zero counts as an overlap.
    if (cp.getDistance() > 0) return 0;
    // The probe can be on either side of the reported pair, so the other object is found by
    // comparison.
    const btCollisionObject* other =
        w0->getCollisionObject() == probe ? w1->getCollisionObject() : w0->getCollisionObject();
    // Bullet reports contact points, not objects: a box touching at four points arrives four times
    // and is stored once.
    if (std::find(found->begin(), found->end(), other) == found->end()) found->push_back(other);
    return 0;
  }
};

void RawBulletStep(benchmark::State& state) {
  const CityLayout city = MakeCity(static_cast<int>(state.range(0)));
  RawCity raw;
  raw.world.setGravity(btVector3(0, -9.81f, 0));
  // Limits the per-step bounds update to active objects, so bodies that have fallen asleep don't
  // pay for it.
  raw.world.setForceUpdateAllAabbs(false);
  raw.AddStatic({0, -0.5f, 0}, {2 * kCityHalfSize + 20, 1, 2 * kCityHalfSize + 20});
  for (const Block& b : city.blocks) raw.AddStatic(b.position, b.size);
  for (const Mover& m : city.movers) {
    std::unique_ptr<btCollisionShape> shape;
    if (m.sphere) {
      shape = std::make_unique<btSphereShape>(0.5f);
    } else {
      shape = std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
    }
    raw.AddBody(m.position, std::move(shape), 20.0f);
  }
  std::vector<btRigidBody*> walkers;
  for (const Vector3& p : city.walkers) {
    // Bullet's capsule height excludes the caps: 1.0 + 2 * 0.4 gives the 1.8 m total set on the
    // other side.
    btRigidBody* body = raw.AddBody(p, std::make_unique<btCapsuleShape>(0.4f, 1.0f), 80.0f);
    body->setAngularFactor(btVector3(0, 0, 0));
    walkers.push_back(body);
  }
  // Sized once all bodies are added, since simulate indexes it in parallel with raw.bodies.
  std::vector<Vector3> poses(raw.bodies.size());
  std::vector<const btCollisionObject*> overlapping;
  btSphereShape probeShape(kOverlapRadius);
  btCollisionObject probe;
  // The probe is never added to the world. It is only handed to contactTest, so it can't push
  // bodies or be hit by the rays.
  probe.setCollisionShape(&probeShape);
  int found = 0;
  auto simulate = [&] {
    for (std::size_t i = 0; i < walkers.size(); ++i) {
      const btVector3 v = walkers[i]->getLinearVelocity();
      walkers[i]->setLinearVelocity(btVector3(city.walkVelocities[i].x, v.y(), city.walkVelocities[i].z));
      // Setting a velocity does not wake a sleeping Bullet body, so without this a walker that had
      // dozed off would stay put.
      walkers[i]->activate();
    }
    // Zero substeps makes Bullet take exactly one step of the given length, with no time
    // accumulated or interpolated between calls.
    raw.world.stepSimulation(kStep, 0, kStep);
    // What a game does after a step: read every moving body's pose.
    for (std::size_t i = 0; i < raw.bodies.size(); ++i) {
      // A sleeping body hasn't moved, so its last stored pose still holds.
      if (!raw.bodies[i]->isActive()) continue;
      const btVector3& o = raw.bodies[i]->getWorldTransform().getOrigin();
      poses[i] = Vector3(o.x(), o.y(), o.z());
    }
  };
  auto query = [&] {
    for (const Query& q : city.rays) {
      const btVector3 from = Bt(q.origin);
      // Bullet wants an end point, not a direction and length. Directions are unit vectors, so
      // this lies 50 m from the origin.
      const btVector3 to = Bt(q.origin + q.direction * kRayLength);
      btCollisionWorld::ClosestRayResultCallback hit(from, to);
      raw.world.rayTest(from, to, hit);
      found += hit.hasHit() ? 1 : 0;
    }
    for (const Vector3& p : city.overlaps) {
      overlapping.clear();
      probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(p)));
      UniqueOverlaps collect;
      collect.found = &overlapping;
      collect.probe = &probe;
      raw.world.contactTest(&probe, collect);
      found += static_cast<int>(overlapping.size());
    }
  };
  TimeSteps(state, simulate, query);
  benchmark::DoNotOptimize(found);
  // Keeps the pose copies observable, so the compiler can't drop that work from the step.
  benchmark::DoNotOptimize(poses.data());
}

// A fixed number of steps from the same start: bodies settle and fall
// asleep as a run goes on, so both sides must time the same stretch.
constexpr int kTimedSteps = 60;
void Sizes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"bodies", "part"});
  for (const int part : {kStepAndQueries, kStepAlone, kQueriesAlone}) {
    for (const int bodies : {300, 1000, 3000}) b->Args({bodies, part});
  }
  // Three sizes by three parts gives nine runs per side, each timing 60 * 0.02 = 1.2 simulated
  // seconds after the warm-up.
  b->Iterations(kTimedSteps)->UseManualTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK(OurLayerStep)->Apply(Sizes);
BENCHMARK(RawBulletStep)->Apply(Sizes);

}  // namespace
}  // namespace physbench
