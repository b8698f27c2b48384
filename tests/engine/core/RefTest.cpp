/*
 * Checks that a Ref stops answering once its object is destroyed, and that the death count moves
 * with it. A death has two stages here: Destroy empties refs at once, and the following Step
 * reclaims the object.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/TestSupport.h"

namespace {

using coretest::RuntimeTest;
using engine::GameObject;
using engine::Ref;

class RefTest : public RuntimeTest {};

TEST_F(RefTest, EmptiesWhenItsObjectIsDestroyed) {
  GameObject* go = GameObject::Create("A");
  Ref<GameObject> ref(go);
  ASSERT_EQ(ref.Get(), go);
  engine::Destroy(go);
  EXPECT_FALSE(ref);
  Step();
  EXPECT_FALSE(ref);
}

TEST_F(RefTest, AReusedSlotNeverAnswersForTheOldObject) {
  GameObject* old = GameObject::Create("Old");
  Ref<GameObject> ref(old);
  // Taken now, because the object must not be read after the Step that reclaims it.
  const auto slot = old->Slot();
  engine::Destroy(old);
  Step();  // reclaimed: the slot is free
  GameObject* reused = nullptr;
  // The freed slot need not be the next one handed out, so several objects are made until one
  // lands on it.
  for (int i = 0; i < 8 && reused == nullptr; ++i) {
    GameObject* made = GameObject::Create("New");
    if (made->Slot() == slot) reused = made;
  }
  ASSERT_NE(reused, nullptr) << "the freed slot should be handed out again";
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(RefTest, ComponentRefEmptiesWithItsObject) {
  GameObject* go = GameObject::Create("A");
  Ref<coretest::Recorder> ref(go->AddComponent<coretest::Recorder>());
  EXPECT_TRUE(ref);
  engine::Destroy(go);
  EXPECT_FALSE(ref);
}

// Animators keep raw bone pointers for as long as this count stands still.
TEST_F(RefTest, DeathCountGrowsWhenAnObjectIsDestroyedAndWhenItIsFreed) {
  GameObject* go = GameObject::Create("Doomed");
  GameObject::Create("Child", &go->transform());
  Step();
  const auto before = GameObject::deathCount();
  Step();
  EXPECT_EQ(GameObject::deathCount(), before);  // frames alone change nothing
  engine::Destroy(go);
  const auto marked = GameObject::deathCount();
  EXPECT_GT(marked, before);
  // Freeing raises the count again, so a pointer fetched between the mark and the free is noticed
  // as stale too.
  Step();
  EXPECT_GT(GameObject::deathCount(), marked);
}

}  // namespace
