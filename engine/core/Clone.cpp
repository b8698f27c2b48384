/*
 * Copies a tree of game objects in two passes. CopyTree first builds the objects and components,
 * with fields still at their defaults, and records which copy stands for which source.
 * CloneInactive then moves the fields of each component pair over a tape; by then the map covers
 * the whole tree, so a reference can be redirected wherever it points inside it. Instantiate picks
 * the scene, places the root if asked and wakes the copy last.
 */
#include "engine/core/Clone.h"

#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

// A clone copies fields between two components of the same class, so the
// fields come in the same order on both sides: a flat tape of values is
// enough, without names or a document in between.
using TapeValue =
    std::variant<bool, int, float, double, std::string, Vector2, Vector3, Vector4, Quaternion, RefBase, std::size_t>;

// Appends values in the order Fields() visits them. A list of the floats 1.5 and 2.5 becomes three
// slots: the count 2, then 1.5, then 2.5. Structs leave no slot, as their members are visited one
// by one.
class TapeWriter final : public FieldVisitor {
public:
  explicit TapeWriter(std::vector<TapeValue>& tape) : tape_(tape) {}
  void Value(std::string_view, bool& v) override { tape_.emplace_back(v); }
  void Value(std::string_view, int& v) override { tape_.emplace_back(v); }
  void Value(std::string_view, float& v) override { tape_.emplace_back(v); }
  void Value(std::string_view, double& v) override { tape_.emplace_back(v); }
  void Value(std::string_view, std::string& v) override { tape_.emplace_back(v); }
  void Value(std::string_view, Vector2& v) override { tape_.emplace_back(v); }
  void Value(std::string_view, Vector3& v) override { tape_.emplace_back(v); }
  void Value(std::string_view, Vector4& v) override { tape_.emplace_back(v); }
  void Value(std::string_view, Quaternion& v) override { tape_.emplace_back(v); }
  void Reference(std::string_view, RefBase& ref, const RefKind&) override { tape_.emplace_back(ref); }
  // The count goes ahead of the elements, so the reader can hand it back before the first element
  // is visited.
  bool BeginList(std::string_view, std::size_t& count) override {
    tape_.emplace_back(count);
    return true;
  }
  void EndList() override {}
  bool BeginStruct(std::string_view) override { return true; }
  void EndStruct() override {}

private:
  std::vector<TapeValue>& tape_;
};

// Reads the tape back; a reference into the cloned tree is swapped for its
// copy, one outside it is kept.
class TapeReader final : public FieldVisitor {
public:
  TapeReader(const std::vector<TapeValue>& tape, const std::unordered_map<const Object*, Object*>& remap)
      : tape_(tape), remap_(remap) {}
  void Value(std::string_view, bool& v) override { Next(v); }
  void Value(std::string_view, int& v) override { Next(v); }
  void Value(std::string_view, float& v) override { Next(v); }
  void Value(std::string_view, double& v) override { Next(v); }
  void Value(std::string_view, std::string& v) override { Next(v); }
  void Value(std::string_view, Vector2& v) override { Next(v); }
  void Value(std::string_view, Vector3& v) override { Next(v); }
  void Value(std::string_view, Vector4& v) override { Next(v); }
  void Value(std::string_view, Quaternion& v) override { Next(v); }
  // The map holds no null key, so an empty reference falls through to the second branch and stays
  // empty, just as a target outside the tree stays the same.
  void Reference(std::string_view, RefBase& ref, const RefKind&) override {
    RefBase source;
    Next(source);
    const Object* target = source.GetObject();
    const auto it = remap_.find(target);
    ref.SetObject(it != remap_.end() ? it->second : target);
  }
  bool BeginList(std::string_view, std::size_t& count) override {
    Next(count);
    return true;
  }
  void EndList() override {}
  bool BeginStruct(std::string_view) override { return true; }
  void EndStruct() override {}

private:
  // Uses up one slot per call even when the type differs or the tape has run out. A single
  // mismatch thus leaves `out` as it was and does not shift the values after it.
  template <class T>
  void Next(T& out) {
    // Same class on both sides: the types line up unless Fields() is not a
    // pure function of the object's state, which would be a bug there.
    if (next_ < tape_.size()) {
      if (const T* v = std::get_if<T>(&tape_[next_])) out = *v;
    }
    ++next_;
  }
  const std::vector<TapeValue>& tape_;
  const std::unordered_map<const Object*, Object*>& remap_;
  std::size_t next_ = 0;
};

// What the first pass leaves for the second. `remap` holds game objects and components alike,
// since a reference may name either; `components` lists the pairs whose fields are still to be
// copied.
struct CloneJob {
  std::unordered_map<const Object*, Object*> remap;
  std::vector<std::pair<const Component*, Component*>> components;
};

// Creates the parent before its children, because each child is created under the copied
// transform. Poses are copied as local values, so they keep their meaning under the new parent.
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
    // A component marked destroyed can still be in the list. It gets no copy and no map entry.
    if (c->IsDestroyed()) continue;
    const std::string_view type = c->TypeName();
    std::unique_ptr<Component> made = ComponentRegistry::Create(type);
    // An unregistered class costs the clone that one component, with a logged error; the rest of
    // the tree is still copied.
    if (!made) {
      Log::Error("cannot clone unregistered component " + std::string(type) + " on '" + source.Path() + "'");
      continue;
    }
    // The new component has no owner yet, so this only sets the flag: RefreshLifecycle returns
    // early without one.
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
  // The copied local pose was relative to the source's parent. Without a parent the world pose
  // replaces it: a source at local x = 1 under an unrotated, unscaled parent at x = 10 is cloned
  // to x = 11.
  if (parent == nullptr)
    copy->transform().SetPositionAndRotation(source.transform().position(), source.transform().rotation());
  std::vector<TapeValue> tape;
  // Runs only after CopyTree has returned, so a component can refer to an object that was copied
  // later than itself.
  for (const auto& [from, to] : job.components) {
    // Reading starts at slot 0 for each pair, so values of the previous component must be gone.
    tape.clear();
    TapeWriter writer(tape);
    // Writing only reads the fields; the visitor interface is shared with readers.
    const_cast<Component*>(from)->Fields(writer);
    TapeReader reader(tape, job.remap);
    to->Fields(reader);
  }
  return copy;
}

// Takes the source's own flag, so a clone of an inactive object stays inactive and its components
// do not wake here.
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
  // Must come after CloneInactive, which sets the root's pose itself, and before FinishClone, so
  // that Awake already sees the requested place.
  clone->transform().SetPositionAndRotation(position, rotation);
  FinishClone(*clone, source);
  return clone;
}

}  // namespace engine
