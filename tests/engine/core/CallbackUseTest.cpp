/*
 * Checks which per-frame and contact callbacks the engine takes a component class to leave unused,
 * and that overrides which also call the base version go on being called. The static_asserts
 * settle the masks at compile time. The tests then count calls at run time, once for a component
 * made by AddComponent and once for one made through the registry.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/ComponentRegistry.h"
#include "tests/engine/core/TestSupport.h"

namespace {

using coretest::RuntimeTest;
using engine::Component;
using engine::GameObject;

// Each per-frame callback also runs the base's, as a class that extends
// another behaviour does.
class CallsTheBase : public Component {
public:
  int fixedUpdates = 0;
  int updates = 0;
  int lateUpdates = 0;
  void FixedUpdate() override {
    Component::FixedUpdate();
    ++fixedUpdates;
  }
  void Update() override {
    Component::Update();
    ++updates;
  }
  void LateUpdate() override {
    Component::LateUpdate();
    ++lateUpdates;
  }
};

class OnlyUpdates : public Component {
public:
  void Update() override {}
};
class InheritsAnUpdate : public OnlyUpdates {};
class Idle : public Component {};

// None of the classes here handles contacts, so these bits are expected in all of the masks below.
constexpr std::uint8_t kContactBits = Component::kTriggerEnterBit | Component::kTriggerStayBit |
                                      Component::kTriggerExitBit | Component::kCollisionEnterBit;
static_assert(engine::UnusedCallbacks<CallsTheBase>() == kContactBits);
static_assert(engine::UnusedCallbacks<OnlyUpdates>() ==
              (kContactBits | Component::kFixedUpdateBit | Component::kLateUpdateBit));
// An override inherited from a class in between counts as used, though the class itself declares
// nothing.
static_assert(engine::UnusedCallbacks<InheritsAnUpdate>() == engine::UnusedCallbacks<OnlyUpdates>());
static_assert(engine::UnusedCallbacks<Idle>() ==
              (kContactBits | Component::kFixedUpdateBit | Component::kUpdateBit | Component::kLateUpdateBit));

class CallbackUse : public RuntimeTest {
protected:
  static void ExpectEveryFrameCalled(const CallsTheBase& c, int frames) {
    // Were a callback dropped after its base version ran, its counter would stop short of the
    // frame count.
    EXPECT_EQ(c.fixedUpdates, frames);
    EXPECT_EQ(c.updates, frames);
    EXPECT_EQ(c.lateUpdates, frames);
  }
};

TEST_F(CallbackUse, AnOverrideThatCallsTheBaseKeepsItsCallbacks) {
  auto* c = GameObject::Create("A")->AddComponent<CallsTheBase>();
  // With 0.02 s frames there is one FixedUpdate a frame, so the three counters can be held to the
  // same number.
  Step(5, 0.02);
  ExpectEveryFrameCalled(*c, 5);
}

// Content files make components through the registry, not AddComponent.
TEST_F(CallbackUse, ARegistryMadeComponentKeepsItsCallbacksToo) {
  engine::ComponentRegistry::Register<CallsTheBase>("CallsTheBase");
  Component* made = GameObject::Create("A")->AttachComponent(engine::ComponentRegistry::Create("CallsTheBase"));
  ASSERT_NE(made, nullptr);
  Step(5, 0.02);
  // The registry hands out a plain Component; the cast is valid because the name was registered
  // for this very class.
  ExpectEveryFrameCalled(*static_cast<CallsTheBase*>(made), 5);
}

}  // namespace
