#pragma once

// Shared fixture of the vehicle tests: a fresh runtime stepping one fixed
// step per frame, ground to drive on and a car built like the game's.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicles/CarController.h"
#include "engine/vehicles/CarUserInput.h"
#include "engine/vehicles/VehicleBody.h"
#include "engine/vehicles/VehicleRegistration.h"

namespace vehicletest {

using engine::Quaternion;
using engine::Vector3;

inline constexpr double kStep = 0.02;
inline constexpr int kStepsPerSecond = 50;
// The test car: its origin at the wheel centres, the body on a child.
inline constexpr float kWheelRadius = 0.35f;
inline constexpr float kCarMass = 1200.0f;

struct Car {
  engine::GameObject* object = nullptr;
  engine::Rigidbody* body = nullptr;
  engine::VehicleBody* vehicle = nullptr;
  engine::CarController* controller = nullptr;
  engine::GameObject* wheels[4] = {};

  engine::Transform& transform() const { return object->transform(); }
  Vector3 position() const { return object->transform().position(); }
  float speed() const { return vehicle->forwardSpeed(); }
  // Degrees the car leans sideways.
  float RollDegrees() const {
    const Vector3 right = transform().right();
    return glm::degrees(std::asin(std::clamp(right.y, -1.0f, 1.0f)));
  }
};

class VehicleTest : public ::testing::Test {
protected:
  VehicleTest() {
    engine::Log::SetEchoToStderr(false);
    engine::RegisterPhysicsComponents();
    engine::RegisterVehicleComponents();
    runtime_.scenes().CreateEmptyScene("Test");
  }
  void Step(int steps = 1) { runtime_.RunFrames(steps, kStep); }
  void Seconds(float seconds) { Step(static_cast<int>(std::lround(seconds * kStepsPerSecond))); }

  // A static slab whose top face passes through the origin, tilted about
  // the x axis (positive degrees: the road climbs towards +z).
  engine::GameObject* MakeGround(float size = 400.0f, float slopeDegrees = 0.0f) {
    engine::GameObject* go = engine::GameObject::Create("Ground");
    const Quaternion tilt = engine::EulerDegrees({-slopeDegrees, 0.0f, 0.0f});
    go->transform().SetPositionAndRotation(tilt * Vector3(0.0f, -0.5f, 0.0f), tilt);
    go->AddComponent<engine::BoxCollider>()->SetSize({size, 1.0f, size});
    return go;
  }

  engine::GameObject* MakeWall(const Vector3& position, const Vector3& size) {
    engine::GameObject* go = engine::GameObject::Create("Wall");
    go->transform().SetPosition(position);
    go->AddComponent<engine::BoxCollider>()->SetSize(size);
    return go;
  }

  // A 1200 kg car standing on its wheels at `ground` (a point of the road).
  // Its body collider sits on a child, which puts the centre of mass at the
  // car's origin, low between the wheels; `centredMass` puts the collider
  // on the car itself, which centres the mass in the body box instead.
  Car MakeCar(const Vector3& ground = Vector3(0.0f), float headingDegrees = 0.0f, float slopeDegrees = 0.0f,
              bool centredMass = false) {
    Car car;
    car.object = engine::GameObject::Create("Car");
    const Quaternion rotation = engine::EulerDegrees({-slopeDegrees, 0.0f, 0.0f}) *
                                glm::angleAxis(glm::radians(headingDegrees), Vector3(0.0f, 1.0f, 0.0f));
    car.object->transform().SetPositionAndRotation(ground + rotation * Vector3(0.0f, kWheelRadius, 0.0f), rotation);
    if (centredMass) {
      auto* box = car.object->AddComponent<engine::BoxCollider>();
      box->SetCenter({0.0f, 0.45f, 0.0f});
      box->SetSize({1.8f, 0.7f, 4.2f});
    } else {
      engine::GameObject* shell = engine::GameObject::Create("Body", &car.object->transform());
      shell->transform().SetLocalPosition({0.0f, 0.45f, 0.0f});
      shell->AddComponent<engine::BoxCollider>()->SetSize({1.8f, 0.7f, 4.2f});
    }
    car.body = car.object->AddComponent<engine::Rigidbody>();
    car.body->SetMass(kCarMass);
    car.vehicle = car.object->AddComponent<engine::VehicleBody>();
    const char* names[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    for (int i = 0; i < 4; ++i) {
      const bool front = i < 2;
      engine::WheelSetup wheel;
      wheel.connection = Vector3(i % 2 == 0 ? -0.8f : 0.8f, 0.3f, front ? 1.35f : -1.3f);
      wheel.radius = kWheelRadius;
      wheel.steered = front;
      wheel.powered = !front;
      wheel.handbrake = !front;
      car.wheels[i] = engine::GameObject::Create(names[i], &car.object->transform());
      car.wheels[i]->transform().SetLocalPosition(wheel.connection - Vector3(0.0f, 0.3f, 0.0f));
      wheel.visual = car.wheels[i];
      car.vehicle->wheels.push_back(wheel);
    }
    car.controller = car.object->AddComponent<engine::CarController>();
    return car;
  }

  // Lets a new car settle on its springs.
  void Settle(float seconds = 1.0f) { Seconds(seconds); }

  engine::LogCapture log_;
  engine::Runtime runtime_;
};

}  // namespace vehicletest
