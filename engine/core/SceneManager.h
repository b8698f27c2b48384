#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class SceneLoad;

// A background scene load: `progress` climbs to 0.9 while objects are made
// (a few per frame), then to 1 when the scene is activated. With
// `allowSceneActivation` false the load waits at 0.9.
class AsyncLoad {
public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool failed() const { return failed_; }
  bool allowSceneActivation = true;

private:
  friend class SceneManager;
  float progress_ = 0.0f;
  bool done_ = false;
  bool failed_ = false;
};

// Scenes by name and build index, the persistent scene of objects that
// survive loads, and the store of template prototypes.
class SceneManager {
public:
  SceneManager();
  ~SceneManager();

  Scene& activeScene() { return *active_; }
  Scene& persistentScene() { return *persistent_; }
  // Template prototypes live here: never live, never shown by `tree`.
  Scene& prototypeScene() { return *prototypes_; }

  // The build list ("Menu" first); read from content/scenes/build.json by
  // LoadBuildList.
  void SetBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }
  bool LoadBuildList();
  const std::vector<std::string>& buildList() const { return buildList_; }
  int BuildIndexOf(std::string_view name) const;

  // Loads the scene file "scenes/NAME". Inside a frame the switch happens at
  // the frame's end; outside one it happens now. False (and an error line)
  // when the scene is unknown or its file is malformed.
  bool LoadScene(std::string_view name);
  bool LoadScene(int buildIndex);
  // Instancing spread over frames; the returned handle reports progress.
  std::shared_ptr<AsyncLoad> LoadSceneAsync(std::string_view name);

  // Makes an empty active scene (tests that build scenes in code).
  Scene& CreateEmptyScene(std::string name);

  // Called by the runtime once per frame, after reclaiming.
  void AdvanceLoads();
  void ForEachLoadedScene(const std::function<void(Scene&)>& visit);
  // Destroys every object of every scene (shutdown).
  void UnloadAll();

private:
  struct PendingLoad;
  bool SwitchTo(std::unique_ptr<Scene> scene);
  std::unique_ptr<Scene> BuildNow(const std::string& name);

  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> prototypes_;
  std::vector<std::string> buildList_;
  std::vector<std::unique_ptr<PendingLoad>> loads_;
  std::string deferredLoad_;
  bool hasDeferredLoad_ = false;
};

}  // namespace engine
