#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// Position, rotation and scale of a game object in its parent's space, with
// the ordered children (sibling order matters for UI drawing and hit tests).
// World values are derived on demand and cached until something above moves.
class Transform {
public:
  explicit Transform(GameObject& owner) : owner_(&owner), stamp_(NextStamp()) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  const Vector3& localPosition() const { return localPosition_; }
  const Quaternion& localRotation() const { return localRotation_; }
  const Vector3& localScale() const { return localScale_; }
  void SetLocalPosition(const Vector3& p);
  void SetLocalRotation(const Quaternion& q);
  void SetLocalScale(const Vector3& s);
  // Both at once with a single change stamp: an animator posing a skeleton
  // writes them together for every bone.
  void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);
  void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(EulerDegrees(degrees)); }
  Vector3 localEulerAngles() const { return ToEulerDegrees(localRotation_); }

  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 lossyScale() const;
  Vector3 eulerAngles() const { return ToEulerDegrees(rotation()); }
  void SetPosition(const Vector3& p);
  void SetRotation(const Quaternion& q);
  void SetEulerAngles(const Vector3& degrees) { SetRotation(EulerDegrees(degrees)); }
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

  Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
  Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
  Vector3 up() const { return rotation() * Vector3(0, 1, 0); }

  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(const Vector3& world) const { return glm::inverse(rotation()) * world; }
  void Translate(const Vector3& worldDelta) { SetPosition(position() + worldDelta); }
  void Rotate(const Vector3& eulerDegrees) { SetLocalRotation(localRotation_ * EulerDegrees(eulerDegrees)); }
  void LookAt(const Vector3& worldTarget, const Vector3& up = Vector3(0, 1, 0));
  const glm::mat4& localToWorldMatrix() const;

  Transform* parent() const { return parent_; }
  // Keeps the world pose when `worldPositionStays`, else keeps the local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform& root();
  bool IsChildOf(const Transform& ancestor) const;

  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // A child by name, or a "/"-separated path of names below this transform.
  Transform* Find(std::string_view path) const;

  // Changes whenever the world pose of this transform may have changed,
  // including by an ancestor's move; systems that mirror transforms compare
  // it. It is the newest change stamp on the chain up to the root, so a move
  // costs one stamp instead of a walk over the subtree.
  std::uint64_t worldVersion() const;

private:
  static std::uint64_t NextStamp();
  friend class GameObject;
  friend class Scene;
  friend class Runtime;
  // A local change: a new stamp here, and the cached world matrices below
  // are stale.
  void Touch();
  void MarkWorldDirty();
  std::vector<Transform*>& SiblingList();

  // What an animation step reads and writes for every bone comes first, so
  // that it shares a cache line; the cached matrix is read far less often.
  GameObject* owner_;
  Transform* parent_ = nullptr;
  Vector3 localPosition_{0.0f};
  Quaternion localRotation_ = kIdentityRotation;
  mutable bool worldDirty_ = true;
  std::uint64_t stamp_;
  Vector3 localScale_{1.0f};
  std::vector<Transform*> children_;
  mutable glm::mat4 world_{1.0f};
};

}  // namespace engine
