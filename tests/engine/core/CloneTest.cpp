/*
 * Checks that Instantiate copies an object tree together with its components' fields, from live
 * objects and from a content template. Holder names its fields for the engine's visitor, and Waker
 * notes what it finds when it awakes, which shows whether the fields came first. Both classes are
 * registered by name before each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Fields.h"
#include "tests/engine/core/TestSupport.h"

namespace {

using coretest::RuntimeTest;
using engine::GameObject;
using engine::Ref;

// Covers the kinds of field a clone must treat differently: references into the copied tree, one
// out of it, one to the component itself, and plain values.
class Holder : public engine::Component {
public:
  Ref<GameObject> hand;
  Ref<GameObject> outside;
  Ref<Holder> self;
  int lifes = 100;
  std::vector<float> speeds;
  std::string label = "default";
  void Fields(engine::FieldVisitor& v) override {
    v("hand", hand);
    v("outside", outside);
    v("self", self);
    v("lifes", lifes);
    v("speeds", speeds);
    v("label", label);
  }
};

class Waker : public engine::Component {
public:
  int awakes = 0;
  // Starts at -1 so that "no Holder found" differs from Holder's default of 100, which would mean
  // Awake ran before the fields were copied.
  int lifesSeenInAwake = -1;
  void Awake() override {
    ++awakes;
    if (auto* h = GetComponent<Holder>()) lifesSeenInAwake = h->lifes;
  }
};

class CloneTest : public RuntimeTest {
protected:
  void SetUp() override {
    engine::ComponentRegistry::Register<Holder>("Holder");
    engine::ComponentRegistry::Register<Waker>("Waker");
  }
};

TEST_F(CloneTest, ReferencesInsideTheTreePointIntoTheCloneAndOutsideOnesStay) {
  GameObject* world = GameObject::Create("World");
  // World is not under Source, so a reference to it must be kept as it is, while one to Hand must
  // be redirected.
  GameObject* source = GameObject::Create("Source");
  GameObject* hand = GameObject::Create("Hand", &source->transform());
  auto* holder = source->AddComponent<Holder>();
  holder->hand = hand;
  holder->outside = world;
  holder->self = holder;
  holder->lifes = 42;
  holder->speeds = {1.5f, 2.5f};

  GameObject* clone = engine::Instantiate(*source, engine::Vector3(5, 0, 0), engine::kIdentityRotation);
  auto* cloned = clone->GetComponent<Holder>();
  ASSERT_NE(cloned, nullptr);
  ASSERT_NE(clone->transform().Find("Hand"), nullptr);
  // Compared with the hand found by name under the clone; a plain copy of the reference would
  // still point at the source's hand.
  EXPECT_EQ(cloned->hand.Get(), &clone->transform().Find("Hand")->gameObject());
  EXPECT_EQ(cloned->outside.Get(), world);
  EXPECT_EQ(cloned->self.Get(), cloned);
  EXPECT_EQ(cloned->lifes, 42);
  EXPECT_EQ(cloned->speeds, (std::vector<float>{1.5f, 2.5f}));
  EXPECT_FLOAT_EQ(clone->transform().position().x, 5.0f);
}

TEST_F(CloneTest, CloneWakesOnlyAfterItsFieldsArrive) {
  GameObject* source = GameObject::Create("Source");
  source->AddComponent<Holder>()->lifes = 7;
  source->AddComponent<Waker>();
  GameObject* clone = engine::Instantiate(*source);
  auto* waker = clone->GetComponent<Waker>();
  // The source's Waker has already counted 1 and does not list that field. A count carried over
  // would make this 2.
  EXPECT_EQ(waker->awakes, 1);
  EXPECT_EQ(waker->lifesSeenInAwake, 7);
}

TEST_F(CloneTest, InactiveSourceGivesAnInactiveClone) {
  GameObject* source = GameObject::Create("Source");
  source->AddComponent<Waker>();
  // The source woke before it was switched off, yet its clone must start out inactive and not
  // woken.
  source->SetActive(false);
  GameObject* clone = engine::Instantiate(*source);
  EXPECT_FALSE(clone->activeSelf());
  EXPECT_EQ(clone->GetComponent<Waker>()->awakes, 0);
}

TEST_F(CloneTest, TemplateFromContentKeepsItsInternalReference) {
  GameObject* prototype = engine::Resources::LoadTemplate("tests/HolderTemplate");
  ASSERT_NE(prototype, nullptr);
  GameObject* a = engine::Instantiate(*prototype);
  // A second clone shows that each copy's reference leads to its own hand, not to the other's or
  // the prototype's.
  GameObject* b = engine::Instantiate(*prototype);
  auto* ha = a->GetComponent<Holder>();
  auto* hb = b->GetComponent<Holder>();
  EXPECT_EQ(ha->hand.Get(), &a->transform().Find("Arm/Hand")->gameObject());
  EXPECT_EQ(hb->hand.Get(), &b->transform().Find("Arm/Hand")->gameObject());
  // 250 and "from file" differ from the defaults in Holder, so they can only have come from the
  // content.
  EXPECT_EQ(ha->lifes, 250);
  EXPECT_EQ(ha->label, "from file");
  // The prototype itself never wakes.
  EXPECT_EQ(prototype->GetComponent<Waker>()->awakes, 0);
  EXPECT_EQ(a->GetComponent<Waker>()->awakes, 1);
}

}  // namespace
