#include <cmath>

#include "engine/physics/Collision.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace phystest {
namespace {

using engine::Collider;
using engine::Vector3;

// Writes "<label>.<Callback>:<other object>" for each trigger callback.
class ContactJournal : public engine::Component {
public:
  std::vector<std::string>* journal = nullptr;
  std::string label;
  std::vector<engine::Collision> collisions;
  std::function<void(Collider&)> onEnter;

  void OnTriggerEnter(Collider& other) override {
    Note("Enter", other);
    if (onEnter) onEnter(other);
  }
  void OnTriggerStay(Collider& other) override { Note("Stay", other); }
  void OnTriggerExit(Collider& other) override { Note("Exit", other); }
  void OnCollisionEnter(const engine::Collision& c) override { collisions.push_back(c); }

private:
  void Note(const char* what, Collider& other) {
    if (journal) journal->push_back(label + "." + what + ":" + other.gameObject().name());
  }
};

class TriggerTest : public PhysicsTest {
protected:
  ContactJournal* Watch(engine::GameObject* go, const std::string& label) {
    auto* j = go->AddComponent<ContactJournal>();
    j->journal = &journal_;
    j->label = label;
    return j;
  }
  int Count(const std::string& entry) const {
    return static_cast<int>(std::count(journal_.begin(), journal_.end(), entry));
  }
  std::vector<std::string> journal_;
};

// Static objects sleep between moves; one put down or moved onto a body
// asleep still meets it.
TEST_F(TriggerTest, TriggerPlacedOrMovedOntoASleepingBodyEntersIt) {
  MakeGround();
  engine::GameObject* crate = MakeBox("Crate", {0, 0.5f, 0}, Vector3(1.0f), 1.0f);
  Step(200);
  ASSERT_TRUE(crate->GetComponent<engine::Rigidbody>()->IsSleeping());
  engine::GameObject* placed = MakeSphere("Placed", {0, 0.5f, 0}, 1.0f);
  placed->GetComponent<engine::SphereCollider>()->SetIsTrigger(true);
  Watch(placed, "placed");
  engine::GameObject* moved = MakeSphere("Moved", {10, 0.5f, 0}, 1.0f);
  moved->GetComponent<engine::SphereCollider>()->SetIsTrigger(true);
  Watch(moved, "moved");
  Step(3);
  EXPECT_EQ(Count("placed.Enter:Crate"), 1);
  EXPECT_EQ(Count("moved.Enter:Crate"), 0);
  moved->transform().SetPosition({0.5f, 0.5f, 0});
  Step(3);
  EXPECT_EQ(Count("moved.Enter:Crate"), 1);
  EXPECT_EQ(Count("placed.Exit:Crate"), 0);
}

TEST_F(TriggerTest, EnterStayEachStepAndExitAsABodyPassesThrough) {
  engine::GameObject* zone = MakeBox("Zone", {0, 0, 0}, Vector3(2.0f));
  zone->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
  engine::GameObject* ball = MakeSphere("Ball", {-4, 0, 0}, 0.5f, 1.0f);
  auto* rb = ball->GetComponent<engine::Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetVelocity({5, 0, 0});
  Watch(zone, "zone");
  Watch(ball, "ball");
  std::vector<int> staysPerStep;
  for (int i = 0; i < 100; ++i) {
    const int before = Count("zone.Stay:Ball");
    Step();
    staysPerStep.push_back(Count("zone.Stay:Ball") - before);
  }
  EXPECT_EQ(Count("zone.Enter:Ball"), 1);
  EXPECT_EQ(Count("ball.Enter:Zone"), 1);
  EXPECT_EQ(Count("zone.Exit:Ball"), 1);
  EXPECT_EQ(Count("ball.Exit:Zone"), 1);
  // 3 m of overlap at 5 m/s is 30 steps; each step in between has one stay.
  const int stays = Count("zone.Stay:Ball");
  EXPECT_GE(stays, 27);
  EXPECT_LE(stays, 31);
  EXPECT_EQ(Count("ball.Stay:Zone"), stays);
  for (int s : staysPerStep) EXPECT_LE(s, 1);
  const auto enter = std::find(journal_.begin(), journal_.end(), "zone.Enter:Ball");
  const auto exit = std::find(journal_.begin(), journal_.end(), "zone.Exit:Ball");
  const auto stay = std::find(journal_.begin(), journal_.end(), "zone.Stay:Ball");
  EXPECT_LT(enter, stay);
  EXPECT_LT(stay, exit);
}

// Contact callbacks that extend the base's still arrive every time.
class CallsTheBaseOnContact : public engine::Component {
public:
  int enters = 0;
  int stays = 0;
  int exits = 0;
  void OnTriggerEnter(Collider& other) override {
    Component::OnTriggerEnter(other);
    ++enters;
  }
  void OnTriggerStay(Collider& other) override {
    Component::OnTriggerStay(other);
    ++stays;
  }
  void OnTriggerExit(Collider& other) override {
    Component::OnTriggerExit(other);
    ++exits;
  }
};

TEST_F(TriggerTest, ContactCallbacksThatCallTheBaseKeepArriving) {
  engine::GameObject* zone = MakeBox("Zone", {0, 0, 0}, Vector3(4.0f));
  zone->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
  auto* watcher = zone->AddComponent<CallsTheBaseOnContact>();
  engine::GameObject* ball = MakeSphere("Ball", {0, 0, 0}, 0.5f, 1.0f);
  ball->GetComponent<engine::Rigidbody>()->SetUseGravity(false);
  Step(10);
  EXPECT_EQ(watcher->enters, 1);
  EXPECT_GE(watcher->stays, 8);
  ball->transform().SetPosition({20, 0, 0});
  Step(2);
  EXPECT_EQ(watcher->exits, 1);
}

TEST_F(TriggerTest, DestroyingABodyInsideEndsItsStayWithAnExit) {
  engine::GameObject* zone = MakeBox("Zone", {0, 0, 0}, Vector3(4.0f));
  zone->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
  engine::GameObject* ball = MakeSphere("Ball", {0, 0, 0}, 0.5f, 1.0f);
  ball->GetComponent<engine::Rigidbody>()->SetUseGravity(false);
  Watch(zone, "zone");
  Step(3);
  ASSERT_EQ(Count("zone.Enter:Ball"), 1);
  engine::Destroy(ball);
  Step(5);
  EXPECT_EQ(Count("zone.Exit:Ball"), 1);
  EXPECT_EQ(Count("zone.Stay:Ball"), 2);
}

TEST_F(TriggerTest, ACallbackMayDestroyTheOtherObjectOrDisableTheTrigger) {
  engine::GameObject* zone = MakeBox("Zone", {0, 0, 0}, Vector3(4.0f));
  auto* zoneCollider = zone->GetComponent<engine::BoxCollider>();
  zoneCollider->SetIsTrigger(true);
  engine::GameObject* first = MakeSphere("First", {0, 0, 0}, 0.5f, 1.0f);
  engine::GameObject* second = MakeSphere("Second", {0.5f, 0, 0}, 0.5f, 1.0f);
  for (engine::GameObject* go : {first, second}) go->GetComponent<engine::Rigidbody>()->SetUseGravity(false);
  ContactJournal* watcher = Watch(zone, "zone");
  Watch(first, "first");
  Watch(second, "second");
  // The zone swallows whatever enters it, then switches itself off.
  watcher->onEnter = [&](Collider& other) {
    engine::Destroy(&other.gameObject());
    zoneCollider->SetEnabled(false);
  };
  Step(3);
  // The first enter destroyed its ball and switched the zone off: that
  // stay ended with one exit, and the other ball's enter, still queued,
  // never came (nor an exit for it).
  std::vector<std::string> zoneHeard;
  for (const std::string& line : journal_) {
    if (line.rfind("zone.", 0) == 0) zoneHeard.push_back(line);
  }
  ASSERT_EQ(zoneHeard.size(), 2u);
  const bool firstWent = zoneHeard[0] == "zone.Enter:First";
  const std::string gone = firstWent ? "First" : "Second";
  const std::string kept = firstWent ? "second" : "first";
  EXPECT_EQ(zoneHeard[0], "zone.Enter:" + gone);
  EXPECT_EQ(zoneHeard[1], "zone.Exit:" + gone);
  EXPECT_EQ(engine::GameObject::Find(gone), nullptr);
  EXPECT_EQ(Count(kept + ".Enter:Zone") + Count(kept + ".Exit:Zone"), 0);
  const std::size_t heard = journal_.size();
  Step(3);
  EXPECT_EQ(journal_.size(), heard);
}

TEST_F(TriggerTest, DisablingAColliderInsideATriggerEndsItsStay) {
  engine::GameObject* zone = MakeBox("Zone", {0, 0, 0}, Vector3(4.0f));
  zone->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
  engine::GameObject* ball = MakeSphere("Ball", {0, 0, 0}, 0.5f, 1.0f);
  ball->GetComponent<engine::Rigidbody>()->SetUseGravity(false);
  Watch(zone, "zone");
  Step(2);
  ball->GetComponent<engine::SphereCollider>()->SetEnabled(false);
  EXPECT_EQ(Count("zone.Exit:Ball"), 1);
  Step(3);
  EXPECT_EQ(Count("zone.Exit:Ball"), 1);
  EXPECT_EQ(Count("zone.Stay:Ball"), 1);
  ball->GetComponent<engine::SphereCollider>()->SetEnabled(true);
  Step(1);
  EXPECT_EQ(Count("zone.Enter:Ball"), 2);
}

TEST_F(TriggerTest, ATriggerOnAMovingBodyFollowsItAndTellsTheBodysObject) {
  MakeBox("Post", {0, 0, 0});
  engine::GameObject* car = MakeBox("Car", {-6, 0, 3}, Vector3(1.0f), 1.0f);
  auto* rb = car->GetComponent<engine::Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetVelocity({5, 0, 0});
  engine::GameObject* sensor = engine::GameObject::Create("Sensor", &car->transform());
  sensor->transform().SetLocalPosition({0, 0, -3});
  auto* sphere = sensor->AddComponent<engine::SphereCollider>();
  sphere->SetIsTrigger(true);
  Watch(car, "car");
  Watch(sensor, "sensor");
  Step(80);
  EXPECT_EQ(sphere->attachedRigidbody(), rb);
  EXPECT_EQ(Count("sensor.Enter:Post"), 1);
  EXPECT_EQ(Count("car.Enter:Post"), 1);
  EXPECT_EQ(Count("sensor.Exit:Post"), 1);
  EXPECT_EQ(Count("car.Exit:Post"), 1);
  // The car itself passed 3 m beside the post without touching it.
  EXPECT_NEAR(car->transform().position().z, 3.0f, 1e-4f);
}

// A trigger riding on a body sleeps with it (a fire on a fallen fighter):
// what it overlapped is still inside each step, and it leaves when the
// body is pushed away.
TEST_F(TriggerTest, ATriggerOnASleepingBodyKeepsItsStaysUntilTheBodyMoves) {
  MakeGround();
  MakeBox("Crate", {0, 0.5f, 0}, Vector3(1.0f), 1.0f);
  engine::GameObject* cart = MakeBox("Cart", {2, 0.5f, 0}, Vector3(1.0f), 1.0f);
  engine::GameObject* sensor = engine::GameObject::Create("Sensor", &cart->transform());
  sensor->transform().SetLocalPosition({-1.5f, 0, 0});
  sensor->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
  Watch(sensor, "sensor");
  Step(200);
  auto* rb = cart->GetComponent<engine::Rigidbody>();
  ASSERT_TRUE(rb->IsSleeping());
  journal_.clear();
  Step(10);
  EXPECT_EQ(Count("sensor.Stay:Crate"), 10);
  rb->SetVelocity({8, 0, 0});
  Step(30);
  EXPECT_EQ(Count("sensor.Exit:Crate"), 1);
  EXPECT_GT(cart->transform().position().x, 4.0f);
}

// A ball floating inside a trigger, each on its own layer.
class LayerMatrixTest : public TriggerTest {
protected:
  static constexpr int kTriggerLayer = 20;
  static constexpr int kBallLayer = 21;
  void MakeTriggerAndBall() {
    engine::GameObject* zone = MakeSphere("Zone", {0, 0, 0}, 2.0f);
    zone->GetComponent<engine::SphereCollider>()->SetIsTrigger(true);
    zone->SetLayer(kTriggerLayer);
    Watch(zone, "zone");
    engine::GameObject* ball = MakeSphere("Ball", {0.5f, 0, 0}, 0.3f, 1.0f);
    ball->GetComponent<engine::Rigidbody>()->SetUseGravity(false);
    ball->SetLayer(kBallLayer);
  }
};

TEST_F(LayerMatrixTest, LayersIgnoredInTheWorldNeverMeet) {
  engine::Physics::IgnoreLayerCollision(kTriggerLayer, kBallLayer);
  EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(kBallLayer, kTriggerLayer));
  MakeTriggerAndBall();
  Step(5);
  EXPECT_EQ(Count("zone.Enter:Ball"), 0);
  engine::Physics::IgnoreLayerCollision(kTriggerLayer, kBallLayer, false);
  Step(2);
  EXPECT_EQ(Count("zone.Enter:Ball"), 1) << "they meet once the world lets them";
}

// The default matrix is for worlds made after it changes, as a project's
// settings are: the world already running keeps its own.
TEST_F(LayerMatrixTest, LayersIgnoredByDefaultNeverMeetInWorldsMadeAfterwards) {
  engine::Physics::World();  // this test's own world is made
  engine::Physics::IgnoreLayerCollisionByDefault(kTriggerLayer, kBallLayer);
  EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(kTriggerLayer, kBallLayer)) << "this world was made before";
  {
    engine::Runtime later;
    later.scenes().CreateEmptyScene("Later");
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(kTriggerLayer, kBallLayer));
    MakeTriggerAndBall();
    later.RunFrames(5, kStep);
    EXPECT_EQ(Count("zone.Enter:Ball"), 0);
  }
  engine::Physics::IgnoreLayerCollisionByDefault(kTriggerLayer, kBallLayer, false);
}

TEST_F(PhysicsTest, CollisionEnterReportsTheOtherBodyAndTheClosingSpeed) {
  engine::GameObject* light = MakeSphere("Light", {-2, 0, 0}, 0.5f, 2.0f);
  engine::GameObject* heavy = MakeSphere("Heavy", {2, 0, 0}, 0.5f, 5.0f);
  auto* lightBody = light->GetComponent<engine::Rigidbody>();
  auto* heavyBody = heavy->GetComponent<engine::Rigidbody>();
  for (auto* rb : {lightBody, heavyBody}) rb->SetUseGravity(false);
  lightBody->SetVelocity({3, 0, 0});
  heavyBody->SetVelocity({-2, 0, 0});
  auto* lightJournal = light->AddComponent<ContactJournal>();
  auto* heavyJournal = heavy->AddComponent<ContactJournal>();
  Step(60);
  ASSERT_EQ(lightJournal->collisions.size(), 1u);
  ASSERT_EQ(heavyJournal->collisions.size(), 1u);
  const engine::Collision& seenByLight = lightJournal->collisions[0];
  EXPECT_EQ(seenByLight.rigidbody, heavyBody);
  EXPECT_FLOAT_EQ(seenByLight.rigidbody->mass(), 5.0f);
  EXPECT_EQ(seenByLight.gameObject, heavy);
  EXPECT_NEAR(glm::length(seenByLight.relativeVelocity), 5.0f, 0.05f);
  EXPECT_NEAR(seenByLight.relativeVelocity.x, 5.0f, 0.05f);
  ASSERT_FALSE(seenByLight.contacts.empty());
  EXPECT_NEAR(seenByLight.contacts[0].normal.x, -1.0f, 1e-3f);
  EXPECT_EQ(seenByLight.contacts[0].otherCollider, heavy->GetComponent<engine::SphereCollider>());
  EXPECT_NEAR(heavyJournal->collisions[0].relativeVelocity.x, -5.0f, 0.05f);
  EXPECT_FLOAT_EQ(heavyJournal->collisions[0].rigidbody->mass(), 2.0f);
  // They bounced apart: momentum is kept.
  EXPECT_NEAR(2.0f * lightBody->velocity().x + 5.0f * heavyBody->velocity().x, 2.0f * 3.0f - 5.0f * 2.0f, 0.05f);
}

TEST_F(PhysicsTest, RestingContactEntersOnceAndAgainAfterALift) {
  MakeGround();
  engine::GameObject* crate = MakeBox("Crate", {0, 0.6f, 0}, Vector3(1.0f), 1.0f);
  auto* journal = crate->AddComponent<ContactJournal>();
  Step(100);
  ASSERT_EQ(journal->collisions.size(), 1u);
  EXPECT_EQ(journal->collisions[0].gameObject->name(), "Ground");
  EXPECT_EQ(journal->collisions[0].rigidbody, nullptr);
  crate->transform().SetPosition({0, 3, 0});
  Step(100);
  EXPECT_EQ(journal->collisions.size(), 2u);
}

}  // namespace
}  // namespace phystest
