/*
 * Steps a runtime frame by frame and checks which component callbacks run, in what order and how
 * often. Recorders append "label.Callback" entries to a journal; the tests build objects, clear
 * the journal where setup entries would be in the way, step, and compare. The destruction tests
 * look at two moments: right after Destroy, when lookups and refs must already miss the target,
 * and after the frame, when its last callbacks must have arrived exactly once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/Event.h"
#include "tests/engine/core/TestSupport.h"

namespace {

using coretest::Recorder;
using coretest::RuntimeTest;
using engine::GameObject;
using Journal = std::vector<std::string>;

// The recorder gets the journal's address, so the journal has to outlive the object. The returned
// pointer lets a test disable or destroy this one component.
Recorder* AddRecorder(GameObject& go, Journal& journal, std::string label) {
  return go.AddComponent<Recorder>(&journal, std::move(label));
}

class CallbackOrder : public RuntimeTest {};

TEST_F(CallbackOrder, FirstFrameRunsWakeStartThenTheFramePhasesInOrder) {
  Journal& j = journal_;
  GameObject* go = GameObject::Create("A");
  AddRecorder(*go, j, "a");
  // Awake and OnEnable run as the component is added to an active object.
  EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable"}));
  j.clear();
  // A frame of 0.02 s gives exactly one FixedUpdate, which is what lets the journal be compared
  // entry for entry.
  Step(1, 0.02);
  EXPECT_EQ(j, (Journal{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(CallbackOrder, InactiveObjectWakesOnFirstActivationOnly) {
  Journal& j = journal_;
  GameObject* go = GameObject::Create("A");
  go->SetActive(false);
  // Added to an inactive object, the component gets neither Awake nor OnEnable yet.
  AddRecorder(*go, j, "a");
  EXPECT_TRUE(j.empty());
  go->SetActive(true);
  go->SetActive(false);
  go->SetActive(true);
  // The second activation brings OnEnable alone; Awake is spent on the first.
  EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable"}));
}

TEST_F(CallbackOrder, DeactivatingAParentDisablesChildrenAndStopsTheirUpdates) {
  Journal& j = journal_;
  GameObject* parent = GameObject::Create("P");
  GameObject* child = GameObject::Create("C", &parent->transform());
  AddRecorder(*child, j, "c");
  Step();
  parent->SetActive(false);
  // Drops the entries of the first frame and of the deactivation, so that whatever appears next
  // came from the three idle frames.
  j.clear();
  Step(3, 0.02);
  EXPECT_TRUE(j.empty());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  Step(1, 0.02);
  // Start is missing because it already ran in the first Step; coming back only enables the child
  // again.
  EXPECT_EQ(j, (Journal{"c.OnEnable", "c.FixedUpdate", "c.Update", "c.LateUpdate"}));
}

TEST_F(CallbackOrder, DisabledComponentDoesNotStartUntilEnabled) {
  Journal& j = journal_;
  GameObject* go = GameObject::Create("A");
  Recorder* r = AddRecorder(*go, j, "a");
  r->SetEnabled(false);
  Step(2, 0.02);
  // Disabled before its first frame, the component still owes its Start, and two frames pass
  // without it.
  EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "a.OnDisable"}));
  j.clear();
  r->SetEnabled(true);
  Step(1, 0.02);
  // The owed Start comes in the first enabled frame, after OnEnable and ahead of FixedUpdate.
  EXPECT_EQ(j, (Journal{"a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

// Destroys another object when it updates.
class Killer : public engine::Component {
public:
  engine::Ref<GameObject> victim;
  void Update() override { engine::Destroy(victim.Get()); }
};

TEST_F(CallbackOrder, DestroyedDuringUpdateIsHiddenAtOnceAndReclaimedAtFrameEnd) {
  Journal& j = journal_;
  // The killer's object is created first so that its Update precedes the victim's. Swapped, the
  // journal would also hold "v.Update".
  GameObject* killerObject = GameObject::Create("K");
  GameObject* victim = GameObject::Create("V");
  auto* killer = killerObject->AddComponent<Killer>();
  killer->victim = victim;
  AddRecorder(*victim, j, "v");
  Step(1, 0.02);  // Start and FixedUpdate ran, then the killer's Update
  // The victim updated neither after being destroyed nor before (it comes later in order).
  EXPECT_EQ(j, (Journal{"v.Awake", "v.OnEnable", "v.Start", "v.FixedUpdate", "v.OnDisable", "v.OnDestroy"}));
  EXPECT_EQ(GameObject::Find("V"), nullptr);
}

TEST_F(CallbackOrder, DestroyedObjectIsInvisibleToLookupsBeforeTheFrameEnds) {
  GameObject* go = GameObject::Create("Target");
  go->AddComponent<Recorder>();
  engine::Ref<GameObject> ref(go);
  // No Step follows, so the checks below all see the state between Destroy and the end of the
  // frame.
  engine::Destroy(go);
  EXPECT_EQ(GameObject::Find("Target"), nullptr);
  EXPECT_FALSE(ref);
  EXPECT_EQ(engine::FindObjectOfType<Recorder>(), nullptr);
  EXPECT_TRUE(runtime_.scenes().activeScene().roots().empty());
}

TEST_F(CallbackOrder, ComponentDestroyedInsideAnEventHandlerGetsNoFurtherEvents) {
  engine::Event<int> hit;
  GameObject* go = GameObject::Create("A");
  auto* r = go->AddComponent<Recorder>();
  int calls = 0;
  engine::Ref<Recorder> ref(r);
  // The returned subscription is kept in a local because dropping it would unsubscribe the
  // handler.
  auto first = hit.Subscribe([&](int) {
    ++calls;
    engine::Destroy(ref.Get());
  });
  auto second = hit.Subscribe([&](int) {
    if (ref) ++calls;  // must not see the destroyed component
  });
  hit.Raise(5);
  // By now the ref is empty, so the first handler passes Destroy what an empty ref yields, and
  // that must do no harm.
  hit.Raise(5);
  EXPECT_EQ(calls, 2);  // the first handler twice, the second never saw it alive
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  Step();
  // GetComponent misses the component at once, but the object's own list is checked only after a
  // frame has reclaimed it.
  EXPECT_TRUE(go->components().empty());
}

class Thrower : public engine::Component {
public:
  void Update() override { throw std::runtime_error("boom"); }
};

class Counter : public engine::Component {
public:
  int updates = 0;
  void Update() override { ++updates; }
};

TEST_F(CallbackOrder, ExceptionInOneUpdateIsLoggedAndTheNextComponentStillUpdates) {
  GameObject* a = GameObject::Create("Broken");
  a->AddComponent<Thrower>();
  GameObject* b = GameObject::Create("Fine");
  auto* counter = b->AddComponent<Counter>();
  Step(3);
  EXPECT_EQ(counter->updates, 3);
  // Three frames give three errors, so a component that throws is not switched off: its Update is
  // tried again in the next frame.
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 3);
  EXPECT_TRUE(log_.Contains("boom"));
  EXPECT_TRUE(log_.Contains("'Broken'"));
}

class SelfDestroyer : public engine::Component {
public:
  int updates = 0;
  void Update() override {
    ++updates;
    engine::Destroy(&gameObject());
    engine::Destroy(&gameObject());  // twice in one step: one death only
  }
  void OnDestroy() override { ++*destroyed; }
  // Points outside the component because the count is read after the component is gone. It must be
  // set before the first step, since OnDestroy dereferences it without a check.
  int* destroyed = nullptr;
};

TEST_F(CallbackOrder, DestroyingTwiceInOneStepDestroysOnce) {
  int destroyed = 0;
  auto* s = GameObject::Create("S")->AddComponent<SelfDestroyer>();
  s->destroyed = &destroyed;
  // The two extra frames would bring to light a second death that was merely put off.
  Step(3);
  EXPECT_EQ(destroyed, 1);
}

TEST_F(CallbackOrder, DestroyingAParentTakesItsChildren) {
  Journal& j = journal_;
  GameObject* parent = GameObject::Create("P");
  GameObject* child = GameObject::Create("C", &parent->transform());
  AddRecorder(*child, j, "c");
  engine::Ref<GameObject> childRef(child);
  // Only the parent is named, yet the child's ref must be empty before any frame has run.
  engine::Destroy(parent);
  EXPECT_FALSE(childRef);
  Step();
  EXPECT_EQ(j.back(), "c.OnDestroy");
}

TEST_F(CallbackOrder, DelayedDestroyWaitsItsTime) {
  GameObject* go = GameObject::Create("Later");
  engine::Ref<GameObject> ref(go);
  engine::Destroy(go, 1.0f);
  // The delay of 1 s is bracketed: 59 default frames fall short of it and 61 reach it. Until then
  // the object stays visible to its refs.
  Step(59);
  EXPECT_TRUE(ref);
  Step(2);
  EXPECT_FALSE(ref);
}

// Destroying a component and then its object (or the other way round) in one
// frame: every component still gets its last callbacks, once; game code
// saves in OnDestroy.
struct SameFrameDestroy {
  // Becomes the suffix of the test's name, so it has to be unique and made of letters, digits or
  // underscores, as googletest requires.
  const char* name;
  // A plain function pointer is enough because the lambdas in the table capture nothing.
  void (*destroy)(GameObject& parent, Recorder& a, Recorder& b, Recorder& child);
};

class DestroyedInOneFrame : public RuntimeTest, public ::testing::WithParamInterface<SameFrameDestroy> {};

TEST_P(DestroyedInOneFrame, EveryComponentIsDisabledAndDestroyedOnce) {
  GameObject* parent = GameObject::Create("P");
  GameObject* child = GameObject::Create("C", &parent->transform());
  Recorder* a = AddRecorder(*parent, journal_, "a");
  Recorder* b = AddRecorder(*parent, journal_, "b");
  Recorder* c = AddRecorder(*child, journal_, "c");
  // Lets the components start first; the clear after it leaves only what the destruction causes.
  Step();
  journal_.clear();
  GetParam().destroy(*parent, *a, *b, *c);
  Step();
  for (const char* label : {"a", "b", "c"}) {
    for (const char* callback : {"OnDisable", "OnDestroy"}) {
      const std::string entry = std::string(label) + "." + callback;
      // Counts instead of comparing the whole journal: a lost callback gives 0 and a doubled one
      // 2, while the order among the components is left open.
      EXPECT_EQ(std::count(journal_.begin(), journal_.end(), entry), 1) << entry;
    }
  }
}

// Each case destroys the parent at some point, so a, b and the child's c must all go, including
// those the case does not name.
const SameFrameDestroy kSameFrameDestroys[] = {
    {"ComponentThenItsObject",
     [](GameObject& p, Recorder& a, Recorder&, Recorder&) {
       engine::Destroy(&a);
       engine::Destroy(&p);
     }},
    {"ObjectThenOneOfItsComponents",
     [](GameObject& p, Recorder& a, Recorder&, Recorder&) {
       engine::Destroy(&p);
       engine::Destroy(&a);
     }},
    {"BothComponentsThenTheirObject",
     [](GameObject& p, Recorder& a, Recorder& b, Recorder&) {
       engine::Destroy(&a);
       engine::Destroy(&b);
       engine::Destroy(&p);
     }},
    {"ChildComponentThenTheParent",
     [](GameObject& p, Recorder&, Recorder&, Recorder& c) {
       engine::Destroy(&c);
       engine::Destroy(&p);
     }},
};

INSTANTIATE_TEST_SUITE_P(Orders, DestroyedInOneFrame, ::testing::ValuesIn(kSameFrameDestroys),
                         [](const ::testing::TestParamInfo<SameFrameDestroy>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
