/*
 * Owns a scene's game objects and keeps the order of its roots. Ownership sits in objects_, in no
 * meaningful order, while roots_ holds plain pointers in hierarchy order. Each object stores its
 * index in objects_, which Release and Adopt keep right as objects leave or change scene. Neither
 * of them touches the root list, so code that moves or releases a root must update it as well.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex, bool live)
    : name_(std::move(name)), buildIndex_(buildIndex), live_(live) {}

Scene::~Scene() {
  // Children first is not needed: objects never touch each other when they go.
  roots_.clear();
  objects_.clear();
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
  auto made = std::unique_ptr<GameObject>(new GameObject(std::move(name), *this));
  GameObject* go = made.get();
  Adopt(std::move(made));
  if (parent != nullptr) {
    go->transform_.parent_ = parent;
    parent->children_.push_back(&go->transform_);
  } else {
    roots_.push_back(&go->transform_);
  }
  go->RefreshActive();
  return go;
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
  const std::size_t index = object.sceneIndex_;
  std::unique_ptr<GameObject> out = std::move(objects_[index]);
  // The last object fills the gap: releasing B from [A, B, C, D] leaves [A, D, C] with D's index
  // set to 1. Releasing the last one needs only the pop.
  if (index + 1 != objects_.size()) {
    objects_[index] = std::move(objects_.back());
    objects_[index]->sceneIndex_ = index;
  }
  objects_.pop_back();
  return out;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
  object->scene_ = this;
  object->sceneIndex_ = objects_.size();
  objects_.push_back(std::move(object));
}

void Scene::MoveSubtree(Transform& root, Scene& to) {
  Scene* from = root.gameObject().scene();
  if (from == &to) return;
  to.Adopt(from->Release(root.gameObject()));
  for (Transform* child : root.children()) MoveSubtree(*child, to);
}

void Scene::AdoptRoot(Transform& root) {
  Scene* from = root.gameObject().scene();
  if (root.parent() != nullptr) {
    root.SetParent(nullptr, true);
    from = root.gameObject().scene();
  }
  if (from == this) return;
  from->RemoveRoot(root);
  MoveSubtree(root, *this);
  roots_.push_back(&root);
  root.gameObject().RefreshActive();
}

void Scene::RemoveRoot(Transform& t) { std::erase(roots_, &t); }

void Scene::MakeLive() {
  live_ = true;
  // RefreshActive can start callbacks that add or destroy roots, so the loop runs over weak
  // references instead of roots_ itself.
  std::vector<Ref<GameObject>> roots;
  roots.reserve(roots_.size());
  for (Transform* t : roots_) roots.emplace_back(&t->gameObject());
  for (const Ref<GameObject>& root : roots) {
    if (GameObject* go = root.Get()) go->RefreshActive();
  }
}

GameObject* Scene::FindRoot(std::string_view name) const {
  for (Transform* t : roots_) {
    if (t->gameObject().name() == name) return &t->gameObject();
  }
  return nullptr;
}

GameObject* Scene::FindPath(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (Transform* t : roots_) {
    if (t->gameObject().name() != first) continue;
    if (slash == std::string_view::npos) return &t->gameObject();
    // Roots may share a name, so a miss below one moves on to the next.
    if (Transform* found = t->Find(path.substr(slash + 1))) return &found->gameObject();
  }
  return nullptr;
}

void Scene::ForEachObject(const std::function<void(GameObject&)>& visit) const {
  std::function<void(Transform&)> walk = [&](Transform& t) {
    visit(t.gameObject());
    // Indexed, with the size read each time, so children that visit appends neither break the loop
    // nor are missed.
    for (std::size_t i = 0; i < t.children().size(); ++i) walk(*t.children()[i]);
  };
  for (std::size_t i = 0; i < roots_.size(); ++i) walk(*roots_[i]);
}

}  // namespace engine
