#pragma once

// The Bullet side of VehicleBody, kept out of its header so that game code
// never sees Bullet.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
class VehicleBody;

// A raycast vehicle on a chassis body, run as an action of the physics
// world: it steps inside the world's step, after the bodies moved, like
// Bullet's own vehicles. It checks its chassis before every use, since a
// chassis body goes (destroyed, disabled) at the start of a step, before
// its VehicleBody hears of it.
class VehicleSimulation final : public btActionInterface {
public:
  explicit VehicleSimulation(VehicleBody& owner);
  ~VehicleSimulation() override;
  VehicleSimulation(const VehicleSimulation&) = delete;
  VehicleSimulation& operator=(const VehicleSimulation&) = delete;

  // Builds the vehicle on `rigidbody`'s current Bullet body from the
  // owner's wheels and tuning, replacing any earlier one.
  void Build(PhysicsWorld& world, Rigidbody& rigidbody);
  // Leaves the world.
  void Release();
  // Whether it stands on this body as it is (a new mass needs new springs).
  bool BuiltOn(const btRigidBody* body, float mass) const {
    return vehicle_ != nullptr && chassis_ == body && builtMass_ == mass;
  }
  bool built() const { return vehicle_ != nullptr; }

  float steerRadians() const { return steer_; }
  bool holding() const { return holding_; }
  int groundedWheelCount() const;
  bool IsWheelGrounded(int wheel) const;
  float WheelRpm(int wheel) const;
  // Metres from the connection to the wheel centre, and the wheel's roll
  // angle in radians.
  float SuspensionLength(int wheel) const;
  float WheelRotation(int wheel) const;

  void updateAction(btCollisionWorld* world, btScalar dt) override;
  void debugDraw(btIDebugDraw* /*drawer*/) override {}

private:
  // The chassis as Bullet knows it now, or null when it has gone.
  Rigidbody* LiveChassis() const;
  void ApplyDrive(btScalar mass, btScalar dt);
  void ApplyAntiRoll(btScalar mass, btScalar dt);
  void HoldOnSlope(btScalar mass, btScalar dt);

  VehicleBody& owner_;
  PhysicsWorld* world_ = nullptr;
  btRigidBody* chassis_ = nullptr;  // only touched while LiveChassis() says it lives
  Ref<Rigidbody> rigidbody_;
  std::unique_ptr<btVehicleRaycaster> raycaster_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
  struct WheelRole {
    bool steered;
    bool powered;
    bool handbrake;
  };
  std::vector<WheelRole> roles_;  // as built, whatever the fields say since
  std::vector<int> axleMates_;    // the wheel across each wheel's axle, or -1
  float builtMass_ = 0.0f;
  btScalar steer_ = 0;
  btScalar lastStep_ = 0.02f;
  bool holding_ = false;
  bool inWorld_ = false;
};

}  // namespace engine
