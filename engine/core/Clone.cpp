#include "engine/core/Clone.h"

#include <unordered_map>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneFile.h"

namespace engine {
namespace {

using nlohmann::json;

// References as live handles; on the way in, a target inside the cloned
// tree is swapped for its copy, a target outside is kept.
class CloneRefCodec final : public RefCodec {
public:
  explicit CloneRefCodec(const std::unordered_map<const Object*, Object*>& remap) : remap_(remap) {}

  json Encode(const RefBase& ref, const RefKind& /*kind*/) override {
    const Object* target = ref.GetObject();
    if (!target) return nullptr;
    return json::array({target->Slot(), target->Generation()});
  }

  void Decode(const json& value, RefBase& ref, const RefKind& /*kind*/) override {
    if (value.is_null()) {
      ref.Reset();
      return;
    }
    const Object* target = ObjectTable::Resolve(value[0].get<std::uint32_t>(), value[1].get<std::uint32_t>());
    const auto it = remap_.find(target);
    ref.SetObject(it != remap_.end() ? it->second : target);
  }

private:
  const std::unordered_map<const Object*, Object*>& remap_;
};

struct CloneJob {
  std::unordered_map<const Object*, Object*> remap;
  std::vector<std::pair<const Component*, Component*>> components;
};

GameObject* CopyTree(const GameObject& source, Scene& scene, Transform* parent, CloneJob& job, bool isRoot) {
  GameObject* copy = scene.CreateObject(source.name(), parent);
  // The root stays inactive until FinishClone, so nothing in the copy wakes
  // before its fields arrive.
  copy->SetActive(isRoot ? false : source.activeSelf());
  job.remap[&source] = copy;
  copy->SetLayer(source.layer());
  copy->SetTag(source.tag());
  Transform& t = copy->transform();
  t.SetLocalPosition(source.transform().localPosition());
  t.SetLocalRotation(source.transform().localRotation());
  t.SetLocalScale(source.transform().localScale());
  for (const auto& c : source.components()) {
    if (c->IsDestroyed()) continue;
    const std::string_view type = c->TypeName();
    std::unique_ptr<Component> made = ComponentRegistry::Create(type);
    if (!made) {
      Log::Error("cannot clone unregistered component " + std::string(type) + " on '" + source.Path() + "'");
      continue;
    }
    made->SetEnabled(c->enabled());
    Component* attached = copy->AttachComponent(std::move(made));
    job.remap[c.get()] = attached;
    job.components.emplace_back(c.get(), attached);
  }
  for (Transform* child : source.transform().children()) CopyTree(child->gameObject(), scene, &t, job, false);
  return copy;
}

}  // namespace

GameObject* CloneInactive(const GameObject& source, Scene& scene, Transform* parent) {
  CloneJob job;
  GameObject* copy = CopyTree(source, scene, parent, job, true);
  if (parent == nullptr)
    copy->transform().SetPositionAndRotation(source.transform().position(), source.transform().rotation());
  CloneRefCodec codec(job.remap);
  for (const auto& [from, to] : job.components) {
    JsonWriteVisitor writer(&codec);
    // Writing only reads the fields; the visitor interface is shared with readers.
    const_cast<Component*>(from)->Fields(writer);
    const json fields = writer.Take();
    JsonReadVisitor reader(fields, &codec, "clone of '" + source.Path() + "'");
    try {
      to->Fields(reader);
    } catch (const ContentError& e) {
      Log::Error(e.what());
    }
  }
  return copy;
}

void FinishClone(GameObject& clone, const GameObject& source) { clone.SetActive(source.activeSelf()); }

GameObject* Instantiate(const GameObject& source, Transform* parent) {
  Scene& scene = parent ? *parent->gameObject().scene() : Runtime::Current().scenes().activeScene();
  GameObject* clone = CloneInactive(source, scene, parent);
  FinishClone(*clone, source);
  return clone;
}

GameObject* Instantiate(const GameObject& source, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  Scene& scene = parent ? *parent->gameObject().scene() : Runtime::Current().scenes().activeScene();
  GameObject* clone = CloneInactive(source, scene, parent);
  clone->transform().SetPositionAndRotation(position, rotation);
  FinishClone(*clone, source);
  return clone;
}

}  // namespace engine
