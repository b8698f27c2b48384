/*
 * Turns a mesh name into a shared mesh, building it on the first request and answering later ones
 * from a map. Get and Clear lock the same mutex, and Get holds it while it builds, so two threads
 * asking for one name cannot load it twice.
 */
#include "engine/render/MeshLibrary.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/ObjFile.h"

namespace engine {
namespace {

struct Cache {
  std::mutex mutex;
  // The transparent std::less<> lets find take a string_view without building a string for each
  // lookup.
  std::map<std::string, MeshPtr, std::less<>> meshes;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

MeshPtr Build(std::string_view name) {
  if (name == "Box") return std::make_shared<Mesh>(meshes::Box());
  if (name == "Sphere") return std::make_shared<Mesh>(meshes::Sphere());
  if (name == "Capsule") return std::make_shared<Mesh>(meshes::Capsule());
  if (name == "Cylinder") return std::make_shared<Mesh>(meshes::Cylinder());
  if (name == "Plane") return std::make_shared<Mesh>(meshes::Plane());
  if (name == "Quad") return std::make_shared<Mesh>(meshes::Quad());
  // Shape names are matched first, so a content file called "Box" is never reached. Other names
  // are tried as given and then with the extension: "meshes/Crate" falls back to
  // "meshes/Crate.obj".
  std::optional<std::filesystem::path> file = Resources::Locate(name);
  if (!file) file = Resources::Locate(std::string(name) + ".obj");
  std::optional<std::string> text;
  if (file) text = Resources::LoadText(file->lexically_relative(Resources::Root()).generic_string());
  if (!text) {
    Log::Error("mesh '" + std::string(name) + "' not found");
    return nullptr;
  }
  Mesh m;
  std::string error;
  if (!meshes::ParseObj(*text, m, error)) {
    Log::Error("mesh '" + std::string(name) + "': " + error);
    return nullptr;
  }
  return std::make_shared<Mesh>(std::move(m));
}

}  // namespace

MeshPtr MeshLibrary::Get(std::string_view name) {
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  if (auto it = cache.meshes.find(name); it != cache.meshes.end()) return it->second;
  MeshPtr mesh = Build(name);
  cache.meshes.emplace(std::string(name), mesh);  // a failure is remembered too: one error line
  return mesh;
}

void MeshLibrary::Clear() {
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  // This drops only the map's references; a mesh still held by a renderer lives on.
  cache.meshes.clear();
}

}  // namespace engine
