/*
 * Finds packaged files by resource path under one content root and turns them into text, template
 * prototypes or settings records. Locate does the path check and the file lookup for LoadText, and
 * the other loaders get their text through it. LoadTemplate builds a prototype with SceneBuilder
 * and caches it; the build may come back into LoadTemplate for nested templates, and a guard stops
 * one that is still being built. Failures come back as an empty result, null or false.
 */
#include "engine/core/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneFile.h"

namespace engine {
namespace {

// The environment is read once, on the first call, even when that call comes from SetRoot; a
// variable that is set but empty falls back to "content".
std::filesystem::path& RootPath() {
  static std::filesystem::path root = [] {
    const char* env = std::getenv("HEROCITY_CONTENT_DIR");
    return std::filesystem::path(env && *env ? env : "content");
  }();
  return root;
}

// A resource path is relative, "/"-separated and stays inside the root.
bool IsSafeResourcePath(std::string_view path) {
  // Emptiness is tested first because front() needs a character. A leading '/' is refused because
  // joining an absolute path would replace the root.
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
      path.find('\0') != std::string_view::npos) {
    return false;
  }
  std::size_t start = 0;
  // The <= lets the loop see the empty part after a trailing slash: for "a/" start becomes 2,
  // equal to the size, and the empty part is refused, as it is in "a//b".
  while (start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::string_view part = path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
    if (part == ".." || part.empty()) return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

std::unordered_map<std::string, Ref<GameObject>>& TemplateCache() {
  static std::unordered_map<std::string, Ref<GameObject>> cache;
  return cache;
}

// The templates being built right now, innermost last. A template that
// names itself, directly or through another, would otherwise recurse until
// the stack runs out.
class TemplateBuildGuard {
public:
  explicit TemplateBuildGuard(const std::string& path) {
    cycle_ = std::find(Building().begin(), Building().end(), path) != Building().end();
    if (!cycle_) Building().push_back(path);
  }
  ~TemplateBuildGuard() {
    // Only a guard that pushed may pop; on a cycle the last entry belongs to an outer build.
    if (!cycle_) Building().pop_back();
  }
  TemplateBuildGuard(const TemplateBuildGuard&) = delete;
  TemplateBuildGuard& operator=(const TemplateBuildGuard&) = delete;
  bool cycle() const { return cycle_; }

private:
  static std::vector<std::string>& Building() {
    static std::vector<std::string> building;
    return building;
  }
  bool cycle_ = false;
};

}  // namespace

void Resources::SetRoot(std::filesystem::path root) { RootPath() = std::move(root); }

const std::filesystem::path& Resources::Root() { return RootPath(); }

std::optional<std::filesystem::path> Resources::Locate(std::string_view path) {
  if (!IsSafeResourcePath(path)) return std::nullopt;
  static constexpr const char* kExtensions[] = {".json", ".xml", ".txt", ".csv", ".png", ".wav"};
  const std::filesystem::path base = RootPath() / std::filesystem::path(std::string(path));
  std::error_code ec;
  if (std::filesystem::is_regular_file(base, ec)) return base;
  for (const char* ext : kExtensions) {
    // The extension is appended, not replaced, so "xml/ach" tries ach.json, then ach.xml; the
    // first match in list order wins.
    std::filesystem::path candidate = base;
    candidate += ext;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  const auto file = Locate(path);
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

GameObject* Resources::LoadTemplate(std::string_view path) {
  auto& cache = TemplateCache();
  const std::string key(path);
  if (auto it = cache.find(key); it != cache.end()) {
    // A destroyed prototype reads as null here and is built again, and the new one replaces its
    // entry.
    if (GameObject* prototype = it->second.Get()) return prototype;
  }
  const TemplateBuildGuard guard(key);
  if (guard.cycle()) {
    Log::Error("template '" + key + "' includes itself");
    return nullptr;
  }
  Scene& store = Runtime::Current().scenes().prototypeScene();
  SceneBuilder builder(key, store);
  if (!builder.BuildAll()) return nullptr;
  if (builder.roots().size() != 1) {
    Log::Error("template '" + key + "' must hold exactly one root object");
    for (GameObject* root : builder.roots()) Destroy(root);
    return nullptr;
  }
  GameObject* prototype = builder.roots().front();
  cache[key] = prototype;
  return prototype;
}

bool Resources::LoadRecordFields(std::string_view path, const std::function<void(FieldVisitor&)>& fields) {
  const std::optional<std::string> text = LoadText(path);
  if (!text) {
    Log::Error("resource '" + std::string(path) + "' not found");
    return false;
  }
  try {
    const nlohmann::json doc = nlohmann::json::parse(*text);
    if (!doc.is_object()) throw ContentError("the top level must be an object");
    JsonReadVisitor reader(doc, nullptr, std::string(path));
    fields(reader);
    return true;
  } catch (const std::exception& e) {
    Log::Error("failed to load '" + std::string(path) + "': " + e.what());
    return false;
  }
}

}  // namespace engine
