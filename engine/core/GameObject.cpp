/*
 * Keeps a game object's active state, components and destruction consistent across its hierarchy,
 * and searches the loaded scenes. Activity flows down from the scene through each parent, and a
 * change refreshes components before children. Destroying queues the target with the Runtime, or
 * with the scheduler when there is a delay, rather than freeing it on the spot. Callbacks can
 * change the hierarchy in the middle of a walk, so the order of steps matters.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string name, Scene& scene) : transform_(*this), name_(std::move(name)), scene_(&scene) {}

GameObject::~GameObject() {
  // Counted here as well as on marking, so an object freed without being marked still invalidates
  // raw pointers kept against deathCount().
  ++deathCount_;
  // Components go before the transform they point at.
  components_.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  Scene& scene = parent ? *parent->gameObject().scene() : Runtime::Current().scenes().activeScene();
  return scene.CreateObject(std::move(name), parent);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive();
}

void GameObject::RefreshActive() {
  const Transform* parent = transform_.parent();
  // A root has no parent, so its scene's live state takes that place.
  const bool parentActive = parent ? parent->gameObject().activeInHierarchy_ : scene_->isLive();
  const bool now = activeSelf_ && parentActive && !IsDestroyed();
  // Children depend on this object only through activeInHierarchy_, so an unchanged value ends the
  // walk. With an inactive parent, toggling activeSelf_ stops here and raises no callbacks.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Callbacks may add components, reparent or destroy anything: walk by
  // index and by weak reference.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    components_[i]->RefreshLifecycle();
  }
  std::vector<Ref<GameObject>> children;
  children.reserve(transform_.children().size());
  for (Transform* child : transform_.children()) children.emplace_back(&child->gameObject());
  for (const Ref<GameObject>& child : children) {
    // An earlier callback may have destroyed this child or moved it elsewhere; a moved child no
    // longer takes its state from here.
    if (GameObject* go = child.Get(); go && go->transform_.parent() == &transform_) go->RefreshActive();
  }
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
  if (!component) return nullptr;
  if (IsDestroyed()) {
    Log::Error("refused to add a component to destroyed object '" + name_ + "'");
    return nullptr;
  }
  Component* c = component.get();
  // The owner must be set before RefreshLifecycle, whose callbacks may already ask for it.
  c->owner_ = this;
  components_.push_back(std::move(component));
  // A cached null for this type would otherwise keep hiding the new component from GetComponent.
  ForgetLookups();
  c->RefreshLifecycle();
  return c;
}

std::string GameObject::Path() const {
  std::vector<const std::string*> names{&name_};
  for (const Transform* t = transform_.parent(); t != nullptr; t = t->parent())
    names.push_back(&t->gameObject().name());
  std::string path;
  // Names were gathered from the leaf up, so they are joined in reverse: Gun, Hand, Player gives
  // "Player/Hand/Gun".
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += **it;
  }
  return path;
}

void GameObject::MarkSubtreeDestroyed() {
  // Marked before the components begin their destruction, so AttachComponent already refuses
  // additions to this object.
  MarkDestroyed();
  ++deathCount_;
  for (const auto& c : components_) c->BeginDestroy();
  for (Transform* child : transform_.children()) child->gameObject().MarkSubtreeDestroyed();
}

void GameObject::RemoveComponent(const Component& component) {
  std::erase_if(components_, [&component](const std::unique_ptr<Component>& c) { return c.get() == &component; });
}

namespace {

GameObject* FindFirst(const std::function<bool(GameObject&)>& match) {
  GameObject* found = nullptr;
  ForEachSceneObject([&](GameObject& go) {
    // The visit cannot be stopped early; once something is found, the null test skips matching for
    // the remaining objects.
    if (found == nullptr && go.activeInHierarchy() && match(go)) found = &go;
  });
  return found;
}

}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
  if (nameOrPath.find('/') != std::string_view::npos) {
    GameObject* found = nullptr;
    Runtime::Current().scenes().ForEachLoadedScene([&](Scene& scene) {
      if (found == nullptr) {
        GameObject* go = scene.FindPath(nameOrPath);
        // Each scene offers one candidate. If it is inactive, the search moves on to the next
        // scene.
        if (go && go->activeInHierarchy()) found = go;
      }
    });
    return found;
  }
  return FindFirst([&](GameObject& go) { return go.name() == nameOrPath; });
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  return FindFirst([&](GameObject& go) { return go.CompareTag(tag); });
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  ForEachSceneObject([&](GameObject& go) {
    if (go.activeInHierarchy() && go.CompareTag(tag)) out.push_back(&go);
  });
  return out;
}

void ForEachSceneObject(const std::function<void(GameObject&)>& visit) {
  Runtime::Current().scenes().ForEachLoadedScene([&](Scene& scene) { scene.ForEachObject(visit); });
}

void Destroy(GameObject* object, float delay) {
  if (object == nullptr || object->IsDestroyed()) return;
  Runtime& runtime = Runtime::Current();
  // The deadline is in scaled time: at time 10 a delay of 2 gives 12. A zero or negative delay
  // queues the object now.
  if (delay > 0.0f) {
    runtime.scheduler().DestroyLater(*object, runtime.time().time + delay);
    return;
  }
  runtime.QueueReclaim(*object);
}

void Destroy(Component* component, float delay) {
  if (component == nullptr || component->IsDestroyed()) return;
  Runtime& runtime = Runtime::Current();
  if (delay > 0.0f) {
    runtime.scheduler().DestroyLater(*component, runtime.time().time + delay);
    return;
  }
  runtime.QueueReclaim(*component);
}

void DontDestroyOnLoad(GameObject* object) {
  if (object == nullptr || object->IsDestroyed()) return;
  Transform& root = object->transform().root();
  // Only whole trees change scene, so a child takes its root and all of the root's other
  // descendants along.
  if (&root != &object->transform()) {
    Log::Warning("DontDestroyOnLoad works on root objects; moved the root of '" + object->Path() + "'");
  }
  Runtime::Current().scenes().persistentScene().AdoptRoot(root);
}

}  // namespace engine
