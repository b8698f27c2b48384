/*
 * Keeps a tree of local poses and works out world poses from it on demand. The local setters turn
 * away non-finite input, store the value and call Touch, which takes a new stamp and marks the
 * cached matrices from here down as stale; localToWorldMatrix rebuilds them when next asked,
 * parent first. The world setters convert into the parent's space and then go through the local
 * ones. Sibling order lives in the parent's child list, or in the scene's root list for a
 * transform without a parent, and SiblingList picks between them by the current parent_.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NonFinite.h"
#include "engine/core/Scene.h"

namespace engine {

void Transform::SetLocalPosition(const Vector3& p) {
  if (RefuseNonFinite(gameObject(), "position", p)) return;
  localPosition_ = p;
  Touch();
}

void Transform::SetLocalRotation(const Quaternion& q) {
  if (RefuseNonFinite(gameObject(), "rotation", q)) return;
  localRotation_ = NormalizedRotation(q);
  Touch();
}

void Transform::SetLocalScale(const Vector3& s) {
  if (RefuseNonFinite(gameObject(), "scale", s)) return;
  localScale_ = s;
  Touch();
}

void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
  // Both values are checked before either is written, so a bad rotation leaves the position as it
  // was too.
  if (RefuseNonFinite(gameObject(), "position", p) || RefuseNonFinite(gameObject(), "rotation", q)) return;
  localPosition_ = p;
  localRotation_ = NormalizedRotation(q);
  Touch();
}

const glm::mat4& Transform::localToWorldMatrix() const {
  if (worldDirty_) {
    // Scale applies first, then rotation, then translation: with scale 2, no rotation and position
    // (5, 0, 0), the local point (1, 0, 0) lands at (7, 0, 0).
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    worldDirty_ = false;
  }
  return world_;
}

Vector3 Transform::position() const {
  if (!parent_) return localPosition_;
  return Vector3(localToWorldMatrix()[3]);
}

Quaternion Transform::rotation() const {
  if (!parent_) return localRotation_;
  // Composed from the quaternions up the chain, not taken out of the matrix, where uneven scale
  // would skew it.
  return NormalizedRotation(parent_->rotation() * localRotation_);
}

// Multiplies the scales axis by axis and ignores rotations between them, so under a rotated,
// unevenly scaled chain it is only an approximation.
Vector3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::SetPosition(const Vector3& p) {
  if (RefuseNonFinite(gameObject(), "position", p)) return;
  // SetLocalPosition checks the converted point again: a zero scale above has no inverse and can
  // turn a finite input non-finite.
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quaternion& q) {
  if (RefuseNonFinite(gameObject(), "rotation", q)) return;
  const Quaternion world = NormalizedRotation(q);
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  return Vector3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  return Vector3(glm::inverse(localToWorldMatrix()) * glm::vec4(world, 1.0f));
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& up) {
  SetRotation(LookRotation(worldTarget - position(), up, rotation()));
}

// One counter serves all transforms, so stamps from different transforms can be compared by age.
std::uint64_t Transform::NextStamp() {
  static std::uint64_t counter = 0;
  return ++counter;
}

// With stamps 7 here, 12 on the parent and 9 on the root, the version is 12.
std::uint64_t Transform::worldVersion() const {
  std::uint64_t newest = stamp_;
  for (const Transform* t = parent_; t != nullptr; t = t->parent_) newest = std::max(newest, t->stamp_);
  return newest;
}

void Transform::Touch() {
  stamp_ = NextStamp();
  MarkWorldDirty();
}

void Transform::MarkWorldDirty() {
  // A clean matrix is only ever computed after its parent's, so a dirty
  // transform has dirty descendants already: stop there.
  if (worldDirty_) return;
  worldDirty_ = true;
  for (Transform* child : children_) child->MarkWorldDirty();
}

std::vector<Transform*>& Transform::SiblingList() { return parent_ ? parent_->children_ : owner_->scene()->roots_; }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // A cycle would make every walk up to the root endless.
  if (parent != nullptr && (parent == this || parent->IsChildOf(*this))) {
    Log::Error("refused to parent '" + owner_->Path() + "' under its own descendant");
    return;
  }
  // The world pose depends on the current chain, so it is read before parent_ changes.
  const Vector3 worldPos = position();
  const Quaternion worldRot = rotation();
  const Vector3 worldScale = lossyScale();

  // SiblingList follows parent_, so the old list must be fetched and left before the new parent is
  // set.
  auto& oldList = SiblingList();
  std::erase(oldList, this);
  parent_ = parent;
  Scene* targetScene = parent ? parent->owner_->scene() : owner_->scene();
  if (targetScene != owner_->scene()) {
    // Children live in their parent's scene: move the whole subtree.
    Scene::MoveSubtree(*this, *targetScene);
  }
  SiblingList().push_back(this);

  if (worldPositionStays) {
    const Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3(1.0f);
    localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
    localRotation_ = parent_ ? NormalizedRotation(glm::inverse(parent_->rotation()) * worldRot) : worldRot;
    // A world scale of 6 under a parent scale of 2 gives 3; an axis the parent flattens to 0 gets
    // 0 instead of a division by zero.
    for (int i = 0; i < 3; ++i) localScale_[i] = parentScale[i] != 0.0f ? worldScale[i] / parentScale[i] : 0.0f;
  }
  // The new stamp is newer than any on the old chain, so worldVersion changes even if the new
  // ancestors have not moved for long.
  Touch();
  owner_->RefreshActive();
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

// Counts a transform as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t != nullptr; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  const auto& list = const_cast<Transform*>(this)->SiblingList();
  const auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
  auto& list = SiblingList();
  std::erase(list, this);
  // Clamped after the removal, so the size counts only the others: among 4 siblings, index 10
  // becomes 3, the last place.
  const auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), this);
}

void Transform::SetAsLastSibling() {
  auto& list = SiblingList();
  std::erase(list, this);
  list.push_back(this);
}

// Takes the first child with a matching name at each level and never goes back to try a later one
// of the same name. An empty path gives this transform, and "a/" finds the same as "a".
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : current->children_) {
      if (child->owner_->name() == part) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

}  // namespace engine
