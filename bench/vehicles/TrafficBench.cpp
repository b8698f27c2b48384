// Thirty cars driving a loop of way points through our vehicle layer (AI
// drivers with their obstacle rays, controllers, wheel visuals, the
// physics world), beside the same thirty raycast vehicles stepped directly
// in stock Bullet with the least steering that keeps them on the loop (the
// lower bound), in the same run.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicles/CarAIDriver.h"
#include "engine/vehicles/CarController.h"
#include "engine/vehicles/VehicleBody.h"
#include "engine/vehicles/VehicleRegistration.h"
#include "engine/vehicles/VehicleWayPoint.h"

namespace vehiclebench {
namespace {

using engine::Vector3;

// The cars sit 0.8 way points apart (24 / 30), about 19 m on this loop, and neighbouring way
// points are about 23.5 m apart.
constexpr int kCars = 30;
constexpr int kWayPoints = 24;
constexpr float kLoopRadius = 90.0f;
constexpr float kStep = 0.02f;
// At 0.02 s a step this is 3 s of driving before timing starts, and the 500 timed steps are 10 s
// more.
constexpr int kWarmUpSteps = 150;
constexpr int kTimedSteps = 500;
constexpr float kCruiseKmh = 50.0f;
constexpr float kMass = 1200.0f;
constexpr float kWheelRadius = 0.35f;
constexpr float kRestLength = 0.3f;
// Metres from a way point at which a raw Bullet car turns to the next one. It must stay well below
// the 23.5 m spacing, since a car advances at most one point per step.
constexpr float kHandOver = 4.0f;
// Where each wheel meets the chassis, in the car's frame (its origin at the
// wheel centres, the body box above it).
const Vector3 kWheelConnections[4] = {
    {-0.8f, 0.3f, 1.35f}, {0.8f, 0.3f, 1.35f}, {-0.8f, 0.3f, -1.3f}, {0.8f, 0.3f, -1.3f}};
const Vector3 kBodyCentre{0.0f, 0.45f, 0.0f};
const Vector3 kBodySize{1.8f, 0.7f, 4.2f};

// Indices wrap before the angle is taken, so 24 gives exactly point 0. Point 6 is a quarter turn:
// (0, 0, 90) up to rounding.
Vector3 LoopPoint(int i) {
  const float a = 6.2831853f * static_cast<float>(i % kWayPoints) / kWayPoints;
  return {kLoopRadius * std::cos(a), 0.0f, kLoopRadius * std::sin(a)};
}

// Where car `i` starts: between two way points, heading for the later.
void StartOf(int car, Vector3& position, int& next, float& heading) {
  // Car 7 gets 5.6, so it stands 60% of the way from point 5 to point 6. The last car, 29, gets
  // 23.2 and heads for point 0, which is why only `next` needs the wrap.
  const float along = static_cast<float>(car) * kWayPoints / kCars;
  const int from = static_cast<int>(along);
  next = (from + 1) % kWayPoints;
  const Vector3 a = LoopPoint(from);
  const Vector3 b = LoopPoint(next);
  // The car's origin is at its wheel centres, so lifting it by one wheel radius puts the tyres on
  // the ground plane y = 0.
  position = a + (b - a) * (along - static_cast<float>(from)) + Vector3(0.0f, kWheelRadius, 0.0f);
  // The arguments are x then z, so heading 0 faces +z and the angle can be used directly as a turn
  // about +y.
  heading = std::atan2(b.x - a.x, b.z - a.z);
}

class LoopWayPoint final : public engine::Component, public engine::VehicleWayPoint {
public:
  LoopWayPoint* GetNext() override { return next.Get(); }
  engine::Ref<LoopWayPoint> next;
};

void OurTraffic(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  engine::RegisterPhysicsComponents();
  engine::RegisterVehicleComponents();
  engine::Runtime runtime;
  runtime.scenes().CreateEmptyScene("Traffic");
  engine::GameObject* ground = engine::GameObject::Create("Ground");
  ground->transform().SetPosition({0, -0.5f, 0});
  // The box is 1 m thick and centred at -0.5, so its top is y = 0, the same surface as the raw
  // Bullet ground.
  ground->AddComponent<engine::BoxCollider>()->SetSize({600, 1, 600});
  std::vector<LoopWayPoint*> points;
  std::vector<engine::VehicleBody*> vehicles;
  for (int i = 0; i < kWayPoints; ++i) {
    engine::GameObject* go = engine::GameObject::Create("Waypoint");
    go->transform().SetPosition(LoopPoint(i));
    points.push_back(go->AddComponent<LoopWayPoint>());
  }
  // Linking waits for a second pass because the last point refers back to the first, so all of
  // them must exist.
  for (int i = 0; i < kWayPoints; ++i) points[i]->next = points[(i + 1) % kWayPoints];
  for (int i = 0; i < kCars; ++i) {
    Vector3 position;
    int next = 0;
    float heading = 0.0f;
    StartOf(i, position, next, heading);
    engine::GameObject* car = engine::GameObject::Create("Car");
    car->transform().SetPositionAndRotation(position, glm::angleAxis(heading, Vector3(0, 1, 0)));
    // The collider hangs on a child so that the box can sit 0.45 m above the car's origin. Its
    // underside is then 0.45 - 0.35 = 0.1 m above the wheel centres.
    engine::GameObject* shell = engine::GameObject::Create("Body", &car->transform());
    shell->transform().SetLocalPosition(kBodyCentre);
    shell->AddComponent<engine::BoxCollider>()->SetSize(kBodySize);
    car->AddComponent<engine::Rigidbody>()->SetMass(kMass);
    auto* vehicle = car->AddComponent<engine::VehicleBody>();
    vehicles.push_back(vehicle);
    for (int w = 0; w < 4; ++w) {
      engine::WheelSetup wheel;
      wheel.connection = kWheelConnections[w];
      wheel.radius = kWheelRadius;
      // Wheels 0 and 1 are the front pair (z = 1.35) and steer; 2 and 3 are the rear pair and
      // drive. The raw cars split them the same way.
      wheel.steered = w < 2;
      wheel.powered = w >= 2;
      wheel.handbrake = w >= 2;
      engine::GameObject* visual = engine::GameObject::Create("Wheel", &car->transform());
      wheel.visual = visual;
      vehicle->wheels.push_back(wheel);
    }
    car->AddComponent<engine::CarController>();
    auto* driver = car->AddComponent<engine::CarAIDriver>();
    driver->limitSpeed = true;
    driver->maxSpeed = kCruiseKmh;
    // The later of the two points from StartOf, which the car already faces, so it need not turn
    // round first.
    driver->target = &points[static_cast<std::size_t>(next)]->gameObject();
  }
  // Runs outside the timed loop, so settling on the springs and pulling away from rest are not
  // measured.
  for (int i = 0; i < kWarmUpSteps; ++i) runtime.Frame(kStep);
  for (auto _ : state) runtime.Frame(kStep);
  // Both sides must really drive the loop for the comparison to hold.
  float speeds = 0.0f;
  for (const engine::VehicleBody* vehicle : vehicles) speeds += vehicle->forwardSpeed();
  state.counters["mean_kmh"] = speeds / kCars * 3.6f;
}

// ---- the same traffic straight on Bullet -------------------------------

struct RawCar {
  // The order of these members matters: each later object keeps a plain pointer to earlier ones,
  // and destruction runs from the bottom up, so the vehicle goes before its raycaster and the body
  // before its shape.
  std::unique_ptr<btCompoundShape> shape;
  std::unique_ptr<btDefaultMotionState> motion;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btDefaultVehicleRaycaster> raycaster;
  std::unique_ptr<btRaycastVehicle> vehicle;
  int next = 0;
};

struct RawTraffic {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  // Holds pointers to the four objects above, so they must be declared before it and outlive it.
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  btBoxShape groundShape{btVector3(300, 0.5f, 300)};
  // Bullet boxes take half extents, here 0.9 x 0.35 x 2.1. All the cars' compound shapes share
  // this one box.
  btBoxShape bodyShape{btVector3(kBodySize.x * 0.5f, kBodySize.y * 0.5f, kBodySize.z * 0.5f)};
  // Bullet's own wheel rays only stand on rigid bodies.
  btRigidBody ground{btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &groundShape)};
  std::vector<RawCar> cars;

  RawTraffic() {
    world.setGravity(btVector3(0, -9.81f, 0));
    // The ground has no motion state to supply a pose, so it is placed by hand, before the world
    // computes its bounds on adding it.
    ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    world.addRigidBody(&ground);
  }
  // The cars and the ground are declared after the world and so die before it. They are taken out
  // here, or the world's own destructor would reach freed bodies.
  ~RawTraffic() {
    for (RawCar& car : cars) {
      world.removeAction(car.vehicle.get());
      world.removeRigidBody(car.body.get());
    }
    world.removeRigidBody(&ground);
  }
};

void RawBulletTraffic(benchmark::State& state) {
  RawTraffic raw;
  btRaycastVehicle::btVehicleTuning tuning;
  tuning.m_suspensionStiffness = 35.0f;
  tuning.m_suspensionCompression = 2.5f;
  tuning.m_suspensionDamping = 3.5f;
  tuning.m_maxSuspensionTravelCm = 20.0f;
  tuning.m_frictionSlip = 1.2f;
  // Two and a half times a wheel's share of the resting weight: 2.5 * 1200 * 9.81 / 4 is about
  // 7358 N.
  tuning.m_maxSuspensionForce = 2.5f * kMass * 9.81f / 4.0f;
  raw.cars.resize(kCars);
  for (int i = 0; i < kCars; ++i) {
    RawCar& car = raw.cars[static_cast<std::size_t>(i)];
    Vector3 position;
    float heading = 0.0f;
    StartOf(i, position, car.next, heading);
    car.shape = std::make_unique<btCompoundShape>();
    // Offsetting the box inside a compound leaves the body's origin, which Bullet treats as its
    // centre of mass, at wheel height.
    car.shape->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, kBodyCentre.y, 0)), &raw.bodyShape);
    btVector3 inertia;
    car.shape->calculateLocalInertia(kMass, inertia);
    const btTransform pose(btQuaternion(btVector3(0, 1, 0), heading), btVector3(position.x, position.y, position.z));
    car.motion = std::make_unique<btDefaultMotionState>(pose);
    car.body = std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(kMass, car.motion.get(), car.shape.get(), inertia));
    // Bullet puts slow bodies to sleep, and a sleeping car would drop out of the work being
    // measured.
    car.body->setActivationState(DISABLE_DEACTIVATION);
    raw.world.addRigidBody(car.body.get());
    car.raycaster = std::make_unique<btDefaultVehicleRaycaster>(&raw.world);
    car.vehicle = std::make_unique<btRaycastVehicle>(tuning, car.body.get(), car.raycaster.get());
    // Right is x, up is y and forward is z, which matches the headings from StartOf and the use of
    // basis column 2 as forward below.
    car.vehicle->setCoordinateSystem(0, 1, 2);
    for (int w = 0; w < 4; ++w) {
      const Vector3& c = kWheelConnections[w];
      btWheelInfo& info = car.vehicle->addWheel(btVector3(c.x, c.y, c.z), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                                kRestLength, kWheelRadius, tuning, w < 2);
      info.m_rollInfluence = 0.1f;
    }
    // As an action the vehicle is updated inside stepSimulation, so its wheel rays and suspension
    // are part of the timed step.
    raw.world.addAction(car.vehicle.get());
  }
  const float cruise = kCruiseKmh / 3.6f;
  auto step = [&] {
    for (RawCar& car : raw.cars) {
      const btTransform& pose = car.body->getWorldTransform();
      Vector3 goal = LoopPoint(car.next);
      btVector3 to = btVector3(goal.x, 0, goal.z) - btVector3(pose.getOrigin().x(), 0, pose.getOrigin().z());
      if (to.length() < kHandOver) {
        car.next = (car.next + 1) % kWayPoints;
        goal = LoopPoint(car.next);
        to = btVector3(goal.x, 0, goal.z) - btVector3(pose.getOrigin().x(), 0, pose.getOrigin().z());
      }
      // The transpose of a rotation is its inverse, so this turns the world direction into the
      // car's frame. A goal dead ahead gives angle 0; one equally far ahead and to the +x side
      // gives 0.785, which is clamped to 0.6.
      const btVector3 local = pose.getBasis().transpose() * to;
      const float angle = std::atan2(local.x(), local.z());
      const btVector3 forward = pose.getBasis().getColumn(2);
      const float speed = car.body->getLinearVelocity().dot(forward);
      // Full throttle at 2 m/s or more below the cruise speed of 13.9 m/s, half at 1 m/s below,
      // none at or above it. The car never brakes.
      const float gas = std::clamp((cruise - speed) * 0.5f, 0.0f, 1.0f);
      for (int w = 0; w < 4; ++w) {
        if (w < 2) car.vehicle->setSteeringValue(std::clamp(angle, -0.6f, 0.6f), w);
        // Full throttle is 3000 N on each rear wheel, 6000 N together, or 5 m/s² for 1200 kg.
        car.vehicle->applyEngineForce(w >= 2 ? gas * kMass * 5.0f / 2.0f : 0.0f, w);
      }
    }
    // Zero substeps makes Bullet advance exactly one step of the given length, with no time
    // carried over between calls.
    raw.world.stepSimulation(kStep, 0, kStep);
  };
  for (int i = 0; i < kWarmUpSteps; ++i) step();
  for (auto _ : state) step();
  float speeds = 0.0f;
  for (const RawCar& car : raw.cars) {
    speeds += car.body->getLinearVelocity().dot(car.body->getWorldTransform().getBasis().getColumn(2));
  }
  state.counters["mean_kmh"] = speeds / kCars * 3.6f;
}

// A fixed iteration count makes both benchmarks cover the same stretch of driving, whatever each
// step costs.
BENCHMARK(OurTraffic)->Iterations(kTimedSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK(RawBulletTraffic)->Iterations(kTimedSteps)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vehiclebench
