#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Transform;

// A set of game objects with their root order. A scene that is not live
// (the template store, a scene still loading in the background) holds
// objects that receive no callbacks.
class Scene {
public:
  Scene(std::string name, int buildIndex, bool live);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  bool isLive() const { return live_; }
  const std::vector<Transform*>& roots() const { return roots_; }
  std::size_t objectCount() const { return objects_.size(); }

  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  // The first root with this name (destroyed objects are no longer roots).
  GameObject* FindRoot(std::string_view name) const;
  // "Root/Child/Grandchild".
  GameObject* FindPath(std::string_view path) const;
  // Depth first in hierarchy order.
  void ForEachObject(const std::function<void(GameObject&)>& visit) const;
  // Moves a root object and everything under it into this scene, as its
  // last root.
  void AdoptRoot(Transform& root);

private:
  friend class GameObject;
  friend class Transform;
  friend class Runtime;
  friend class SceneManager;

  std::unique_ptr<GameObject> Release(GameObject& object);
  void Adopt(std::unique_ptr<GameObject> object);
  // Moves the objects of a subtree here (root lists are the caller's).
  static void MoveSubtree(Transform& root, Scene& to);
  // Turns a background-loaded scene into a playing one (callbacks start).
  void MakeLive();
  void RemoveRoot(Transform& t);

  std::string name_;
  int buildIndex_;
  bool live_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Transform*> roots_;
};

}  // namespace engine
