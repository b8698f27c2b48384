#pragma once

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace phystest {

// The primitive shapes the query tests aim at. Every shape sits at
// (0, 5, 0): the box 2 m wide, the sphere 1.5 m in radius, capsules 0.5 m in
// radius and 3 m long from end to end.
enum class Shape { kBox, kTurnedBox, kSphere, kCapsuleY, kCapsuleX, kOffsetCapsule };

inline engine::Collider* MakeShape(Shape shape) {
  engine::GameObject* go = engine::GameObject::Create("Shape");
  go->transform().SetPosition({0, 5, 0});
  switch (shape) {
    case Shape::kBox:
    case Shape::kTurnedBox: {
      if (shape == Shape::kTurnedBox)
        go->transform().SetRotation(glm::angleAxis(glm::radians(45.0f), engine::Vector3(0, 1, 0)));
      auto* box = go->AddComponent<engine::BoxCollider>();
      box->SetSize({2, 2, 2});
      return box;
    }
    case Shape::kSphere: {
      auto* sphere = go->AddComponent<engine::SphereCollider>();
      sphere->SetRadius(1.5f);
      return sphere;
    }
    case Shape::kCapsuleY:
    case Shape::kCapsuleX:
    case Shape::kOffsetCapsule: {
      auto* capsule = go->AddComponent<engine::CapsuleCollider>();
      capsule->SetRadius(0.5f);
      capsule->SetHeight(3.0f);
      if (shape == Shape::kCapsuleX) capsule->SetDirection(engine::CapsuleCollider::kX);
      if (shape == Shape::kOffsetCapsule) {
        // Off the body's origin: a compound part, as on every character.
        capsule->SetCenter({0, 1, 0});
        go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
      }
      return capsule;
    }
  }
  return nullptr;
}

}  // namespace phystest
