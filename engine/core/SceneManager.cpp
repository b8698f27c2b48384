/*
 * Holds one active scene, a persistent one and a store of prototypes, and replaces the active one
 * by name. A load builds the whole scene at once or, when asked for inside a frame, waits for
 * AdvanceLoads. Background loads also move on there, a batch of root objects per call. Successful
 * loads end in SwitchTo, which tears down the old active scene before the new one goes live. A
 * scene that fails to build is dropped and the active scene stays.
 */
#include "engine/core/SceneManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneFile.h"

namespace engine {
namespace {

// Background loads make this many root objects per frame.
constexpr std::size_t kRootsPerFrame = 16;

std::string ScenePath(std::string_view name) { return "scenes/" + std::string(name); }

// Walks a copy of the root list, so changes to the scene's own list during Destroy cannot disturb
// the loop.
void DestroyAllRoots(Scene& scene) {
  std::vector<Transform*> roots = scene.roots();
  for (Transform* root : roots) Destroy(&root->gameObject());
}

}  // namespace

// The builder is declared after the scene it fills, so it is destroyed first.
struct SceneManager::PendingLoad {
  std::shared_ptr<AsyncLoad> handle;
  std::unique_ptr<Scene> scene;
  std::unique_ptr<SceneBuilder> builder;
  bool parsed = false;
  bool built = false;
};

SceneManager::SceneManager()
    : active_(std::make_unique<Scene>("Untitled", -1, true)),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1, true)),
      prototypes_(std::make_unique<Scene>("Templates", -1, false)) {}

SceneManager::~SceneManager() = default;

bool SceneManager::LoadBuildList() {
  const std::optional<std::string> text = Resources::LoadText("scenes/build");
  if (!text) {
    Log::Error("resource 'scenes/build' not found");
    return false;
  }
  try {
    const nlohmann::json doc = nlohmann::json::parse(*text);
    // Names gather in a local list, so an entry that is not a string throws before buildList_ is
    // touched and the old list stays.
    std::vector<std::string> names;
    for (const auto& n : doc.at("scenes")) names.push_back(n.get<std::string>());
    buildList_ = std::move(names);
    return true;
  } catch (const std::exception& e) {
    Log::Error(std::string("failed to load 'scenes/build': ") + e.what());
    return false;
  }
}

// Gives the first match when a name is listed twice, and -1 for a scene outside the list, which
// can still be loaded by name.
int SceneManager::BuildIndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < buildList_.size(); ++i) {
    if (buildList_[i] == name) return static_cast<int>(i);
  }
  return -1;
}

bool SceneManager::LoadScene(std::string_view name) {
  if (!Resources::Locate(ScenePath(name))) {
    Log::Error("scene '" + std::string(name) + "' not found");
    return false;
  }
  // True here means only that the request was stored: a malformed file shows up later, in
  // AdvanceLoads. A second request in the same frame replaces the first.
  if (Runtime::Current().inFrame()) {
    deferredLoad_ = std::string(name);
    hasDeferredLoad_ = true;
    return true;
  }
  std::unique_ptr<Scene> scene = BuildNow(std::string(name));
  return scene ? SwitchTo(std::move(scene)) : false;
}

bool SceneManager::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
    Log::Error("no scene at build index " + std::to_string(buildIndex));
    return false;
  }
  return LoadScene(buildList_[static_cast<std::size_t>(buildIndex)]);
}

std::unique_ptr<Scene> SceneManager::BuildNow(const std::string& name) {
  auto scene = std::make_unique<Scene>(name, BuildIndexOf(name), false);
  SceneBuilder builder(ScenePath(name), *scene);
  if (!builder.BuildAll()) return nullptr;
  return scene;
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(std::string_view name) {
  auto load = std::make_unique<PendingLoad>();
  load->handle = std::make_shared<AsyncLoad>();
  if (!Resources::Locate(ScenePath(name))) {
    Log::Error("scene '" + std::string(name) + "' not found");
    // An unknown scene still gets a handle, already done and failed, and does not enter loads_.
    load->handle->failed_ = true;
    load->handle->done_ = true;
    return load->handle;
  }
  load->scene = std::make_unique<Scene>(std::string(name), BuildIndexOf(name), false);
  load->builder = std::make_unique<SceneBuilder>(ScenePath(name), *load->scene);
  std::shared_ptr<AsyncLoad> handle = load->handle;
  loads_.push_back(std::move(load));
  return handle;
}

Scene& SceneManager::CreateEmptyScene(std::string name) {
  SwitchTo(std::make_unique<Scene>(std::move(name), -1, false));
  return *active_;
}

bool SceneManager::SwitchTo(std::unique_ptr<Scene> scene) {
  // The old scene's objects get their OnDestroy before the new scene wakes.
  DestroyAllRoots(*active_);
  Runtime::Current().ReclaimDestroyed();
  active_ = std::move(scene);
  active_->MakeLive();
  return true;
}

void SceneManager::AdvanceLoads() {
  if (hasDeferredLoad_) {
    // Cleared before the switch, so that a request stored while the new scene wakes is not wiped.
    hasDeferredLoad_ = false;
    if (std::unique_ptr<Scene> scene = BuildNow(deferredLoad_)) SwitchTo(std::move(scene));
  }
  for (auto& load : loads_) {
    AsyncLoad& h = *load->handle;
    if (!load->parsed) {
      load->parsed = true;
      if (!load->builder->Parse()) {
        h.failed_ = h.done_ = true;
        continue;
      }
    }
    if (!load->built) {
      // With 40 roots, three calls build 16, 16 and 8. A builder progress of 0.5 reads as 0.45 on
      // the handle.
      const bool all = load->builder->BuildSome(kRootsPerFrame);
      if (load->builder->failed()) {
        h.failed_ = h.done_ = true;
        continue;
      }
      h.progress_ = 0.9f * load->builder->progress();
      if (!all) continue;
      if (!load->builder->Finish()) {
        h.failed_ = h.done_ = true;
        continue;
      }
      load->built = true;
      h.progress_ = 0.9f;
    }
    // A finished load held back here stays in loads_ and is tested again on the next call;
    // `parsed` and `built` keep its earlier steps from running twice.
    if (h.allowSceneActivation) {
      SwitchTo(std::move(load->scene));
      h.progress_ = 1.0f;
      h.done_ = true;
    }
  }
  std::erase_if(loads_, [](const auto& load) { return load->handle->done_; });
}

void SceneManager::ForEachLoadedScene(const std::function<void(Scene&)>& visit) {
  visit(*active_);
  visit(*persistent_);
}

void SceneManager::UnloadAll() {
  loads_.clear();
  DestroyAllRoots(*active_);
  DestroyAllRoots(*persistent_);
  DestroyAllRoots(*prototypes_);
}

}  // namespace engine
