/*
 * Checks how world poses follow the hierarchy, and which writes and parent changes are refused.
 * World values are cached, so some tests read a pose first, or leave it unread between two moves,
 * to reach a certain cache state. The world version is compared only for being equal or different;
 * no test relies on its size or direction.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/TestSupport.h"

namespace {

using coretest::RuntimeTest;
using engine::GameObject;
using engine::Vector3;

class TransformTest : public RuntimeTest {};

// The tolerance absorbs rounding from rotations. A failure is reported at these lines and not at
// the caller's, so compare the printed values to find the check that failed.
void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(TransformTest, ChildFollowsEveryMoveOfItsAncestors) {
  GameObject* root = GameObject::Create("Root");
  GameObject* mid = GameObject::Create("Mid", &root->transform());
  GameObject* leaf = GameObject::Create("Leaf", &mid->transform());
  mid->transform().SetLocalPosition({0, 1, 0});
  leaf->transform().SetLocalPosition({0, 0, 2});
  // This read also fills the cached world poses, so the moves below have to invalidate them.
  ExpectNear(leaf->transform().position(), {0, 1, 2});
  // Two moves in a row without a read between them, then a rotation.
  root->transform().SetPosition({10, 0, 0});
  // Arrives while the leaf is already out of date from the first move; stopping early at stale
  // nodes must not lose the new position.
  root->transform().SetPosition({20, 0, 0});
  ExpectNear(leaf->transform().position(), {20, 1, 2});
  root->transform().SetEulerAngles({0, 90, 0});
  // A quarter turn about y takes +z to +x: the leaf's offset (0, 1, 2) becomes (2, 1, 0), and
  // adding the root's (20, 0, 0) gives (22, 1, 0).
  ExpectNear(leaf->transform().position(), {22, 1, 0});
}

TEST_F(TransformTest, WorldVersionChangesWhenAnAncestorMoves) {
  GameObject* root = GameObject::Create("Root");
  GameObject* leaf = GameObject::Create("Leaf", &root->transform());
  const auto before = leaf->transform().worldVersion();
  root->transform().SetPosition({1, 0, 0});
  const auto afterFirst = leaf->transform().worldVersion();
  EXPECT_NE(afterFirst, before);
  // Someone who remembered the version after the first move would otherwise miss the second one.
  root->transform().SetPosition({2, 0, 0});  // still unread: must change again
  EXPECT_NE(leaf->transform().worldVersion(), afterFirst);
  const auto settled = leaf->transform().worldVersion();
  (void)leaf->transform().position();
  EXPECT_EQ(leaf->transform().worldVersion(), settled);  // reading moves nothing
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseByDefault) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  a->transform().SetPosition({5, 0, 0});
  b->transform().SetPosition({1, 2, 3});
  // The world position is kept by rewriting the local one: (1, 2, 3) - (5, 0, 0) = (-4, 2, 3).
  b->transform().SetParent(&a->transform());
  ExpectNear(b->transform().position(), {1, 2, 3});
  ExpectNear(b->transform().localPosition(), {-4, 2, 3});
  // With false the local position is kept instead, so without a parent (-4, 2, 3) becomes the
  // world position.
  b->transform().SetParent(nullptr, false);
  ExpectNear(b->transform().position(), {-4, 2, 3});
}

TEST_F(TransformTest, NonFiniteWritesAreRefusedWithAnErrorLine) {
  GameObject* a = GameObject::Create("A");
  a->transform().SetPosition({1, 2, 3});
  a->transform().SetPosition({std::nanf(""), 0, 0});
  a->transform().SetLocalRotation(engine::Quaternion(std::nanf(""), 0, 0, 0));
  // A refused write is dropped whole: the finite zeros given for y and z were not stored either.
  ExpectNear(a->transform().position(), {1, 2, 3});
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 2);
}

TEST_F(TransformTest, PositionAndRotationTogetherMoveTheSubtreeAsTwoWritesWould) {
  GameObject* root = GameObject::Create("Root");
  GameObject* leaf = GameObject::Create("Leaf", &root->transform());
  leaf->transform().SetLocalPosition({0, 0, 1});
  ExpectNear(leaf->transform().position(), {0, 0, 1});  // cache the world matrices
  const auto before = leaf->transform().worldVersion();
  // Not normalised on purpose: stored as a unit turn of 90 degrees about y.
  root->transform().SetLocalPositionAndRotation({5, 0, 0}, engine::EulerDegrees({0, 90, 0}) * 2.0f);
  EXPECT_NEAR(glm::length(root->transform().localRotation()), 1.0f, 1e-6f);
  ExpectNear(root->transform().localPosition(), {5, 0, 0});
  // The leaf's local (0, 0, 1) turns into (1, 0, 0), and the root adds (5, 0, 0).
  ExpectNear(leaf->transform().position(), {6, 0, 0});
  EXPECT_NE(leaf->transform().worldVersion(), before);
}

TEST_F(TransformTest, PositionAndRotationTogetherRefuseEitherNonFiniteHalf) {
  GameObject* a = GameObject::Create("A");
  a->transform().SetLocalPositionAndRotation({1, 2, 3}, engine::EulerDegrees({0, 90, 0}));
  const auto version = a->transform().worldVersion();
  // Each call pairs one bad half with a good half that differs from the stored pose. Storing the
  // good half would show: identity would turn forward back to (0, 0, 1), and the zero position
  // would replace (1, 2, 3).
  a->transform().SetLocalPositionAndRotation({std::nanf(""), 0, 0}, engine::kIdentityRotation);
  a->transform().SetLocalPositionAndRotation({0, 0, 0}, engine::Quaternion(std::nanf(""), 0, 0, 0));
  ExpectNear(a->transform().position(), {1, 2, 3});
  ExpectNear(a->transform().forward(), {1, 0, 0});
  // A refused write must not look like a move to those who compare versions.
  EXPECT_EQ(a->transform().worldVersion(), version);
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 2);
}

TEST_F(TransformTest, AllZeroRotationMeansNoRotation) {
  GameObject* a = GameObject::Create("A");
  // A quaternion of length zero cannot be normalised, as dividing by its length would give NaN, so
  // it is taken as the identity.
  a->transform().SetRotation(engine::Quaternion(0, 0, 0, 0));
  ExpectNear(a->transform().forward(), {0, 0, 1});
}

TEST_F(TransformTest, ParentingUnderOwnDescendantIsRefused) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B", &a->transform());
  // Accepting this would close a ring of parents, and a walk up to the root would never end. Both
  // links are checked, because a refusal must leave the hierarchy as it was.
  a->transform().SetParent(&b->transform());
  EXPECT_EQ(a->transform().parent(), nullptr);
  EXPECT_EQ(b->transform().parent(), &a->transform());
}

TEST_F(TransformTest, SiblingOrderCanBeChanged) {
  GameObject* p = GameObject::Create("P");
  GameObject* x = GameObject::Create("X", &p->transform());
  GameObject* y = GameObject::Create("Y", &p->transform());
  // The order goes from X, Y to Y, X.
  x->transform().SetAsLastSibling();
  EXPECT_EQ(p->transform().GetChild(0), &y->transform());
  EXPECT_EQ(x->transform().GetSiblingIndex(), 1);
  // Two children leave 1 as the last index, so 5 ends up there and the order is X, Y again.
  y->transform().SetSiblingIndex(5);  // clamped to the end
  EXPECT_EQ(p->transform().GetChild(1), &y->transform());
}

}  // namespace
