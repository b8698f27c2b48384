#pragma once

// Internal to the core: cloning object trees into a given scene.

namespace engine {

class GameObject;
class Scene;
class Transform;

// Clones `source` and its subtree into `scene` (under `parent` if given).
// The clone's root stays inactive until the caller calls FinishClone, so no
// component wakes before its fields are copied and the root is placed.
GameObject* CloneInactive(const GameObject& source, Scene& scene, Transform* parent);
void FinishClone(GameObject& clone, const GameObject& source);

}  // namespace engine
