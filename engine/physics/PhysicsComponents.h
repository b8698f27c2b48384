#pragma once

namespace engine {

// Registers Rigidbody, the colliders and the joints by name, so scene and
// template files can use them. The app and tests call it once.
void RegisterPhysicsComponents();

}  // namespace engine
