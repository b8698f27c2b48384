// Component lookups stay right while an object's components change: the
// object remembers what each lookup found until then.

#include <gtest/gtest.h>

#include "tests/engine/core/TestSupport.h"

namespace {

using coretest::RuntimeTest;
using engine::GameObject;

// Not derived from Component, so a lookup by this type has to find components that merely
// implement it.
struct Flammable {
  virtual ~Flammable() = default;
  virtual int Burn() = 0;
};

// With two polymorphic bases, the Flammable part lies at another address than the Component part,
// so a lookup must convert the pointer and not just reinterpret it.
class Crate : public engine::Component, public Flammable {
public:
  int Burn() override { return 7; }
};
class Lamp : public engine::Component {};

class ComponentLookup : public RuntimeTest {};

TEST_F(ComponentLookup, AComponentAddedAfterAMissIsFound) {
  GameObject* go = GameObject::Create("A");
  // Both misses are asked for on purpose: a remembered "none" has to be forgotten when the
  // component is added.
  EXPECT_EQ(go->GetComponent<Crate>(), nullptr);
  EXPECT_EQ(go->GetComponent<Flammable>(), nullptr);
  Crate* crate = go->AddComponent<Crate>();
  EXPECT_EQ(go->GetComponent<Crate>(), crate);
  // Through an interface the pointer is the interface's, adjusted.
  ASSERT_NE(go->GetComponent<Flammable>(), nullptr);
  EXPECT_EQ(go->GetComponent<Flammable>()->Burn(), 7);
  EXPECT_EQ(go->GetComponent<Flammable>(), static_cast<Flammable*>(crate));
  EXPECT_EQ(go->GetComponent<Lamp>(), nullptr);
}

TEST_F(ComponentLookup, ADestroyedComponentIsNotFoundAndTheNextOneIs) {
  GameObject* go = GameObject::Create("A");
  Crate* first = go->AddComponent<Crate>();
  Crate* second = go->AddComponent<Crate>();
  // With two matches the one added first wins. Asking now also makes the object remember it before
  // it is destroyed.
  EXPECT_EQ(go->GetComponent<Flammable>(), static_cast<Flammable*>(first));
  engine::Destroy(first);
  EXPECT_EQ(go->GetComponent<Crate>(), second) << "at once, before the frame reclaims it";
  Step();
  EXPECT_EQ(go->GetComponent<Flammable>(), static_cast<Flammable*>(second));
  // This time no frame runs before the checks, so a remembered second crate must be dropped by
  // Destroy itself.
  engine::Destroy(second);
  EXPECT_EQ(go->GetComponent<Crate>(), nullptr);
  EXPECT_EQ(go->GetComponent<Flammable>(), nullptr);
}

TEST_F(ComponentLookup, ADestroyedObjectFindsNothing) {
  GameObject* go = GameObject::Create("A");
  go->AddComponent<Lamp>();
  // A successful lookup first, so that the one after Destroy cannot just repeat a remembered
  // result.
  ASSERT_NE(go->GetComponent<Lamp>(), nullptr);
  engine::Destroy(go);
  EXPECT_EQ(go->GetComponent<Lamp>(), nullptr);
}

}  // namespace
