#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Scene;
class Transform;

// A content file that does not say what it should (named in the message).
struct ContentError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Builds game objects from a scene or template file:
//
//   { "objects": [ { "name": "Player", "position": [0, 1, 0],
//                    "components": [ { "type": "CharLife", "fields": { "lifes": 100 } } ],
//                    "children": [ ... ] },
//                  { "template": "templates/Pedestrian", "name": "Ped", "position": [4, 0, 2] } ] }
//
// A template file holds one object (the file's root object). References in
// fields are object paths from the file's roots ("Player/Hips"); "." is a
// template's root. Building may be spread over frames (BuildSome).
class SceneBuilder {
public:
  SceneBuilder(std::string resourcePath, Scene& target, Transform* parent = nullptr);
  ~SceneBuilder();
  SceneBuilder(const SceneBuilder&) = delete;
  SceneBuilder& operator=(const SceneBuilder&) = delete;

  // Reads and parses the file. False, with an error line naming the file,
  // when it is missing or malformed.
  bool Parse();
  // Builds up to `maxRoots` more root objects; true when all are built.
  bool BuildSome(std::size_t maxRoots);
  // Resolves the references; false (objects destroyed, error logged) when
  // a field did not fit.
  bool Finish();
  // Parse + build everything + finish.
  bool BuildAll();

  float progress() const;
  bool failed() const { return failed_; }
  const std::vector<GameObject*>& roots() const { return roots_; }

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::vector<GameObject*> roots_;
  bool failed_ = false;
};

// Writes an object tree as content JSON (tools, the debug inspector).
std::string WriteObjectJson(const GameObject& root);

}  // namespace engine
