/*
 * Turns a JSON resource into game objects in a target scene, and writes an object tree back out as
 * JSON. Loading goes in stages: Parse reads the document, BuildSome creates objects and components
 * a few roots at a time, and Finish fills the component fields once the objects exist, so a field
 * may name an object that comes later in the file. Nested templates come from
 * Resources::LoadTemplate as clones, which are finished after the fields are in. Bad content
 * throws inside, and the public stages turn that into a log line and a false result.
 */
#include "engine/core/SceneFile.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <string_view>

#include "engine/core/Clone.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

using nlohmann::json;

// References in content files are object paths from the file's roots.
class PathRefCodec final : public RefCodec {
public:
  explicit PathRefCodec(const std::vector<GameObject*>& roots) : roots_(roots) {}

  // With a single root the path starts below it: the root itself is "." and a hand under its arm
  // is "Arm/Hand". With several roots the root's name leads, as in "Hero/Arm/Hand". A component is
  // written as the path of the object that carries it, and an empty or destroyed target as null.
  json Encode(const RefBase& ref, const RefKind& kind) override {
    Object* target = ref.GetObject();
    if (!target) return nullptr;
    GameObject* owner = kind.ownerOf(*target);
    for (GameObject* root : roots_) {
      if (owner == root) return roots_.size() == 1 ? std::string(".") : root->name();
      if (owner->transform().IsChildOf(root->transform())) {
        std::string path = owner->name();
        // Climbs from the target's parent and puts each name in front, stopping short of the root:
        // "Hand" becomes "Arm/Hand".
        for (Transform* t = owner->transform().parent(); t && t != &root->transform(); t = t->parent()) {
          path = t->gameObject().name() + "/" + path;
        }
        return roots_.size() == 1 ? path : root->name() + "/" + path;
      }
    }
    return nullptr;  // outside the file: not expressible as a path
  }

  // The reverse of Encode: null empties the reference. A path that leads nowhere, or to an object
  // without the wanted component, throws, and Finish then drops the whole file.
  void Decode(const json& value, RefBase& ref, const RefKind& kind) override {
    if (value.is_null()) {
      ref.Reset();
      return;
    }
    if (!value.is_string()) throw ContentError("an object path");
    GameObject* owner = Find(value.get<std::string>());
    if (!owner) throw ContentError("an object path that exists ('" + value.get<std::string>() + "' does not)");
    Object* target = kind.fromObject(*owner);
    if (!target) {
      throw ContentError("an object carrying the referenced component ('" + value.get<std::string>() + "' has none)");
    }
    ref.SetObject(target);
  }

private:
  // A root's name is tried first, and roots of the same name are searched in turn. With a single
  // root "Hero", both "Hero/Arm" and "Arm" reach the arm, the second through the fallback below.
  GameObject* Find(const std::string& path) const {
    if (path == "." && !roots_.empty()) return roots_.front();
    const std::size_t slash = path.find('/');
    const std::string first = path.substr(0, slash);
    for (GameObject* root : roots_) {
      if (root->name() != first) continue;
      if (slash == std::string::npos) return root;
      if (Transform* t = root->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
    // A template's paths start below its single root.
    if (roots_.size() == 1) {
      if (Transform* t = roots_.front()->transform().Find(path)) return &t->gameObject();
    }
    return nullptr;
  }

  // Held by reference, so the list must outlive the codec; the roots may still be added to until
  // the first lookup.
  const std::vector<GameObject*>& roots_;
};

// The keys the loader reads; anything else is a typo to point out.
constexpr std::string_view kDocumentKeys[] = {"name", "objects"};
// A key that ApplyCommon or BuildNode starts to read belongs here too, or its use is reported as
// unknown.
constexpr std::string_view kObjectKeys[] = {"name",  "template", "position",   "rotation", "scale",
                                            "layer", "tag",      "components", "children", "active"};
constexpr std::string_view kComponentKeys[] = {"type", "enabled", "fields"};

Vector3 ReadVector3(const json& node, const char* what, const std::string& context) {
  if (!node.is_array() || node.size() != 3 || !node[0].is_number() || !node[1].is_number() || !node[2].is_number()) {
    throw ContentError(context + ": '" + what + "' must be a list of 3 numbers");
  }
  return Vector3(node[0].get<float>(), node[1].get<float>(), node[2].get<float>());
}

}  // namespace

// What the stages hand on to each other. BuildSome may be called many times, so the position in
// the node list and the work left for Finish are kept here rather than on the stack.
struct SceneBuilder::Impl {
  struct PendingFields {
    Ref<Component> component;
    // Points into document or singleRoot, so neither may change between Parse and Finish.
    const json* fields;
    std::string context;
  };

  std::string resourcePath;
  Scene& target;
  Transform* parent;
  json document;
  const json* nodes = nullptr;  // the list of root nodes
  json singleRoot = json::array();
  // Index of the next root node. It also counts nodes that were skipped, so it can exceed the
  // number of roots.
  std::size_t built = 0;
  std::vector<PendingFields> pending;
  std::vector<GameObject*> clonedTemplates;  // clones to finish (activate) last
  // Matches clonedTemplates index by index; Finish pairs the two.
  std::vector<const GameObject*> cloneSources;

  Impl(std::string path, Scene& scene, Transform* p) : resourcePath(std::move(path)), target(scene), parent(p) {}

  std::string Context(const GameObject& go) const { return resourcePath + ": object '" + go.Path() + "'"; }

  // A misspelt name leaves its default in place, so it is pointed out, once
  // per name and place however many objects of a template repeat it.
  void WarnUnknown(const std::string& where, std::string_view what, std::string_view name) {
    std::string line = where + ": unknown " + std::string(what) + " '" + std::string(name) + "'";
    if (warned.insert(line).second) Log::Warning(line);
  }
  template <std::size_t N>
  void WarnUnknownKeys(const json& node, const std::string_view (&known)[N], const std::string& where) {
    for (const auto& member : node.items()) {
      if (std::find(std::begin(known), std::end(known), member.key()) == std::end(known)) {
        WarnUnknown(where, "key", member.key());
      }
    }
  }

  // A key that is absent leaves the object as it is, which on a clone means the prototype's value
  // stays.
  void ApplyCommon(const json& node, GameObject& go) {
    const std::string context = Context(go);
    if (auto it = node.find("position"); it != node.end()) {
      go.transform().SetLocalPosition(ReadVector3(*it, "position", context));
    }
    if (auto it = node.find("rotation"); it != node.end()) {
      // Four numbers are a quaternion with the fourth element passed to the constructor first, so
      // [0, 0, 0, 1] becomes Quaternion(1, 0, 0, 0). Any other value must be three Euler angles.
      if (it->is_array() && it->size() == 4) {
        go.transform().SetLocalRotation(
            Quaternion((*it)[3].get<float>(), (*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()));
      } else {
        go.transform().SetLocalEulerAngles(ReadVector3(*it, "rotation", context));
      }
    }
    if (auto it = node.find("scale"); it != node.end()) {
      go.transform().SetLocalScale(ReadVector3(*it, "scale", context));
    }
    if (auto it = node.find("layer"); it != node.end()) {
      // Stays -1 for a value that is neither an integer nor a string, such as 2.5, so the range
      // check below refuses it.
      int layer = -1;
      if (it->is_number_integer()) layer = it->get<int>();
      if (it->is_string()) layer = Layers::NameToLayer(it->get<std::string>());
      if (layer < 0 || layer >= Layers::kCount) throw ContentError(context + ": unknown layer " + it->dump());
      go.SetLayer(layer);
    }
    if (auto it = node.find("tag"); it != node.end()) {
      if (!it->is_string()) throw ContentError(context + ": 'tag' must be a string");
      go.SetTag(it->get<std::string>());
    }
    if (auto it = node.find("components"); it != node.end()) {
      if (!it->is_array()) throw ContentError(context + ": 'components' must be a list");
      for (const json& c : *it) AddComponent(c, go);
    }
  }

  void AddComponent(const json& node, GameObject& go) {
    const std::string context = Context(go);
    if (!node.is_object() || !node.contains("type") || !node["type"].is_string()) {
      throw ContentError(context + ": each component needs a \"type\"");
    }
    const std::string type = node["type"].get<std::string>();
    WarnUnknownKeys(node, kComponentKeys, context + " component '" + type + "'");
    // On a template instance, a listed component overrides the first of its
    // type; anything else adds one.
    Component* component = nullptr;
    for (const auto& existing : go.components()) {
      if (!existing->IsDestroyed() && existing->TypeName() == type) {
        component = existing.get();
        break;
      }
    }
    if (component == nullptr) {
      std::unique_ptr<Component> made = ComponentRegistry::Create(type);
      if (!made) throw ContentError(context + ": unknown component type '" + type + "'");
      component = go.AttachComponent(std::move(made));
    }
    if (auto it = node.find("enabled"); it != node.end()) {
      if (!it->is_boolean()) throw ContentError(context + " component '" + type + "': 'enabled' must be true or false");
      component->SetEnabled(it->get<bool>());
    }
    if (auto it = node.find("fields"); it != node.end()) {
      if (!it->is_object()) throw ContentError(context + " component '" + type + "': 'fields' must be an object");
      // Only queued here: a field may refer to an object that has not been built yet. The weak
      // reference lets Finish pass over a component destroyed in the meantime.
      pending.push_back({Ref<Component>(component), &*it, context + " component '" + type + "'"});
    }
  }

  // Builds one node and, through its children, the tree below it. The object is linked under its
  // parent and named before its keys are read, so that the context in a message shows the full
  // path. Returns null only when a template could not be loaded; wrong content throws.
  GameObject* BuildNode(const json& node, Transform* under) {
    if (!node.is_object()) throw ContentError(resourcePath + ": every object must be a JSON object");
    GameObject* go = nullptr;
    if (auto it = node.find("template"); it != node.end()) {
      if (!it->is_string()) throw ContentError(resourcePath + ": 'template' must be a resource path");
      GameObject* prototype = Resources::LoadTemplate(it->get<std::string>());
      // The node's own children are left out with it, while its siblings are still built.
      if (!prototype) return nullptr;  // logged; a missing template skips the object
      go = CloneInactive(*prototype, target, under);
      // Recorded before the children are built, so an outer clone is finished before the clones
      // listed under it.
      clonedTemplates.push_back(go);
      cloneSources.push_back(prototype);
    } else {
      go = target.CreateObject("GameObject", under);
    }
    if (auto it = node.find("name"); it != node.end()) {
      if (!it->is_string()) throw ContentError(resourcePath + ": 'name' must be a string");
      go->SetName(it->get<std::string>());
    }
    WarnUnknownKeys(node, kObjectKeys, Context(*go));
    ApplyCommon(node, *go);
    if (auto it = node.find("children"); it != node.end()) {
      if (!it->is_array()) throw ContentError(Context(*go) + ": 'children' must be a list");
      // A null result needs no handling: a skipped child simply never joins the tree.
      for (const json& child : *it) BuildNode(child, &go->transform());
    }
    if (auto it = node.find("active"); it != node.end()) {
      if (!it->is_boolean()) throw ContentError(Context(*go) + ": 'active' must be true or false");
      if (node.contains("template")) {
        // Applied when the clone is finished.
        activeOverride.emplace_back(go, it->get<bool>());
      } else {
        go->SetActive(it->get<bool>());
      }
    }
    return go;
  }

  std::vector<std::pair<GameObject*, bool>> activeOverride;
  std::set<std::string> warned;
};

SceneBuilder::SceneBuilder(std::string resourcePath, Scene& target, Transform* parent)
    : impl_(std::make_unique<Impl>(std::move(resourcePath), target, parent)) {}

SceneBuilder::~SceneBuilder() = default;

bool SceneBuilder::Parse() {
  failed_ = true;  // until the file reads as it should
  const std::optional<std::string> text = Resources::LoadText(impl_->resourcePath);
  if (!text) {
    Log::Error("resource '" + impl_->resourcePath + "' not found");
    return false;
  }
  try {
    impl_->document = json::parse(*text);
  } catch (const json::exception& e) {  // bad syntax, and numbers past a double's range
    Log::Error("failed to load '" + impl_->resourcePath + "': malformed JSON: " + e.what());
    return false;
  }
  const json& doc = impl_->document;
  if (!doc.is_object()) {
    Log::Error("failed to load '" + impl_->resourcePath + "': the top level must be an object");
    return false;
  }
  // The "objects" key decides the form of the file: with it the document is a list of roots,
  // without it the document itself is the one root object, as in {"name": "Hero", "children": []}.
  if (auto it = doc.find("objects"); it != doc.end()) {
    if (!it->is_array()) {
      Log::Error("failed to load '" + impl_->resourcePath + "': 'objects' must be a list");
      return false;
    }
    impl_->nodes = &*it;
    impl_->WarnUnknownKeys(doc, kDocumentKeys, impl_->resourcePath);
  } else {
    // Wrapped in a list of one, so BuildSome has a single form to walk.
    impl_->singleRoot.push_back(doc);
    impl_->nodes = &impl_->singleRoot;
  }
  failed_ = false;
  return true;
}

// Returns true when no nodes are left, and false both when more remain and when the build failed,
// so a caller that gets false must look at failed_. With 150 roots and steps of 64 the calls
// return false, false, true, at 64, 128 and 150.
bool SceneBuilder::BuildSome(std::size_t maxRoots) {
  Impl& m = *impl_;
  if (!m.nodes) return true;
  try {
    for (std::size_t n = 0; n < maxRoots && m.built < m.nodes->size(); ++n) {
      // The index moves on before the build, so a skipped node still counts towards the step and
      // the progress but adds no root.
      if (GameObject* go = m.BuildNode((*m.nodes)[m.built++], m.parent)) roots_.push_back(go);
    }
  } catch (const std::exception& e) {  // ContentError, or a JSON value of the wrong kind
    Log::Error("failed to load '" + m.resourcePath + "': " + e.what());
    // One bad node fails the whole file, so the roots completed before it are destroyed. With
    // nodes cleared, a later Finish returns false.
    for (GameObject* root : roots_) Destroy(root);
    roots_.clear();
    m.nodes = nullptr;
    failed_ = true;
    return false;
  }
  return m.built >= m.nodes->size();
}

float SceneBuilder::progress() const {
  // Nothing to build counts as complete, which also avoids dividing by zero for an empty list.
  if (!impl_->nodes || impl_->nodes->empty()) return 1.0f;
  return static_cast<float>(impl_->built) / static_cast<float>(impl_->nodes->size());
}

// Call once BuildSome has gone through the nodes: references are looked up from roots_, so a root
// not yet built could not be found.
bool SceneBuilder::Finish() {
  Impl& m = *impl_;
  if (!m.nodes) return false;
  PathRefCodec codec(roots_);
  try {
    for (const auto& p : m.pending) {
      Component* c = p.component.Get();
      if (!c) continue;
      JsonReadVisitor reader(*p.fields, &codec, p.context);
      c->Fields(reader);
      // The names are known to be unread only after Fields has run, which is why this check
      // follows it.
      for (const std::string& name : reader.UnreadNames()) m.WarnUnknown(p.context, "field", name);
    }
  } catch (const std::exception& e) {
    Log::Error("failed to load '" + m.resourcePath + "': " + e.what());
    for (GameObject* root : roots_) Destroy(root);
    roots_.clear();
    failed_ = true;
    return false;
  }
  // Clones are finished after the loop above, when the values the file gives their components are
  // already in place.
  for (std::size_t i = 0; i < m.clonedTemplates.size(); ++i) FinishClone(*m.clonedTemplates[i], *m.cloneSources[i]);
  // Comes after FinishClone so that the "active" given in the file has the last word on the clone.
  for (auto& [go, active] : m.activeOverride) go->SetActive(active);
  return true;
}

bool SceneBuilder::BuildAll() {
  if (!Parse()) return false;
  while (!BuildSome(64)) {
    // Tells a failure apart from a step that merely has more roots to build. An empty "objects"
    // list passes on the first step and ends with no roots.
    if (failed_) return false;
  }
  return Finish();
}

// Writes the tree in the single-object form that Parse accepts. The given object is the codec's
// only root, so references inside the tree become paths below it and references that lead outside
// become null. Values equal to the default (active, enabled, layer 0, "Untagged") are left out. A
// template clone comes out as a plain object with its components and children written in full.
std::string WriteObjectJson(const GameObject& root) {
  // The codec's list holds non-const pointers, but Encode only reads through them.
  std::vector<GameObject*> roots{const_cast<GameObject*>(&root)};
  PathRefCodec codec(roots);
  // A std::function, because the lambda has to call itself by name for the children.
  std::function<json(const GameObject&)> write = [&](const GameObject& go) {
    json node = json::object();
    node["name"] = go.name();
    if (!go.activeSelf()) node["active"] = false;
    const Transform& t = go.transform();
    node["position"] = json::array({t.localPosition().x, t.localPosition().y, t.localPosition().z});
    // Three angles, which ApplyCommon reads back through its Euler branch.
    const Vector3 e = t.localEulerAngles();
    node["rotation"] = json::array({e.x, e.y, e.z});
    node["scale"] = json::array({t.localScale().x, t.localScale().y, t.localScale().z});
    if (go.layer() != 0) node["layer"] = go.layer();
    if (go.tag() != "Untagged") node["tag"] = go.tag();
    json components = json::array();
    for (const auto& c : go.components()) {
      // A destroyed component stays in the object's list until it is reclaimed, so it has to be
      // passed over here.
      if (c->IsDestroyed()) continue;
      JsonWriteVisitor writer(&codec);
      c->Fields(writer);
      json entry = {{"type", std::string(c->TypeName())}, {"fields", writer.Take()}};
      if (!c->enabled()) entry["enabled"] = false;
      components.push_back(std::move(entry));
    }
    if (!components.empty()) node["components"] = std::move(components);
    json children = json::array();
    for (const Transform* child : t.children()) children.push_back(write(child->gameObject()));
    if (!children.empty()) node["children"] = std::move(children);
    return node;
  };
  return write(root).dump(2);
}

}  // namespace engine
