/*
 * Builds small scenes from boxes and checks the navigation mesh made from their colliders, the
 * paths found on it and an agent that follows them. System().Current() gives the mesh for the
 * scene as it stands, so a test places its boxes before asking for it. Paths come back as corner
 * points, with the start first and the destination last.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/core/TestSupport.h"

namespace {

using engine::GameObject;
using engine::NavMesh;
using engine::Vector3;

class Nav : public coretest::RuntimeTest {
protected:
  GameObject* MakeBox(const std::string& name, const Vector3& at, const Vector3& size) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(at);
    go->AddComponent<engine::BoxCollider>()->SetSize(size);
    return go;
  }
  // A 40 m square of ground with a 20 m wall across its middle, open at
  // both ends.
  void BuildYard() {
    // Boxes are placed by their centre, so the ground's top lies at y = 0. The wall spans x from
    // -10 to 10 and leaves 10 m free at each end.
    MakeBox("Ground", Vector3(0.0f, -0.5f, 0.0f), Vector3(40.0f, 1.0f, 40.0f));
    MakeBox("Wall", Vector3(0.0f, 1.5f, 0.0f), Vector3(20.0f, 3.0f, 0.6f));
  }
  static bool CrossesWall(const Vector3& a, const Vector3& b) {
    if ((a.z < 0.0f) == (b.z < 0.0f)) return false;
    // The ends lie on different sides of z = 0, so the divisor is not zero. From (0, -5) to (12,
    // 5) in x and z, t is 0.5 and x is 6: through the wall. The limit of 10.3 also asks for a
    // little clearance past the wall's ends.
    const float t = a.z / (a.z - b.z);
    const float x = a.x + (b.x - a.x) * t;
    return x > -10.3f && x < 10.3f;
  }
  engine::NavMeshSystem& System() { return runtime_.System<engine::NavMeshSystem>(); }
};

TEST_F(Nav, AWallMakesThePathGoAroundIt) {
  BuildYard();
  const NavMesh& mesh = System().Current();
  ASSERT_FALSE(mesh.empty());
  std::vector<Vector3> corners;
  ASSERT_TRUE(mesh.FindPath(Vector3(0.0f, 0.0f, -5.0f), Vector3(0.0f, 0.0f, 5.0f), corners));
  // Start, end and at least one bend around the wall.
  ASSERT_GE(corners.size(), 3u);
  EXPECT_NEAR(corners.front().z, -5.0f, 0.5f);
  EXPECT_NEAR(corners.back().z, 5.0f, 0.5f);
  for (std::size_t i = 1; i < corners.size(); ++i) {
    EXPECT_FALSE(CrossesWall(corners[i - 1], corners[i])) << "segment " << i;
  }
}

TEST_F(Nav, OpenGroundGivesAStraightPathAndNothingOffTheMesh) {
  MakeBox("Ground", Vector3(0.0f, -0.5f, 0.0f), Vector3(40.0f, 1.0f, 40.0f));
  const NavMesh& mesh = System().Current();
  std::vector<Vector3> corners;
  ASSERT_TRUE(mesh.FindPath(Vector3(-10.0f, 0.0f, -10.0f), Vector3(10.0f, 0.0f, 10.0f), corners));
  EXPECT_EQ(corners.size(), 2u);
  Vector3 onMesh;
  EXPECT_TRUE(mesh.SamplePosition(Vector3(3.0f, 1.0f, 3.0f), 1.0f, onMesh));
  EXPECT_NEAR(onMesh.y, 0.0f, 0.3f);
  EXPECT_FALSE(mesh.SamplePosition(Vector3(100.0f, 0.0f, 0.0f), 1.0f, onMesh));
  EXPECT_FALSE(mesh.FindPath(Vector3(0.0f), Vector3(100.0f, 0.0f, 0.0f), corners));
  // The failed search must also clear the corners left over from the successful one above.
  EXPECT_TRUE(corners.empty());
}

TEST_F(Nav, BodiesThatMoveAreNoPartOfTheMesh) {
  MakeBox("Ground", Vector3(0.0f, -0.5f, 0.0f), Vector3(40.0f, 1.0f, 40.0f));
  GameObject* crate = MakeBox("Crate", Vector3(0.0f, 1.5f, 0.0f), Vector3(20.0f, 3.0f, 0.6f));
  // The crate has the wall's exact size and place; the Rigidbody alone keeps it out of the mesh,
  // so the path runs straight through in two corners.
  crate->AddComponent<engine::Rigidbody>();
  std::vector<Vector3> corners;
  ASSERT_TRUE(System().Current().FindPath(Vector3(0.0f, 0.0f, -5.0f), Vector3(0.0f, 0.0f, 5.0f), corners));
  EXPECT_EQ(corners.size(), 2u);
}

TEST_F(Nav, NothingToWalkOnBuildsAnEmptyMeshWithAWarning) {
  NavMesh mesh;
  // Building from no geometry reports failure and leaves a mesh that can still be asked for paths.
  EXPECT_FALSE(mesh.Build(engine::NavGeometry{}));
  EXPECT_TRUE(mesh.empty());
  std::vector<Vector3> corners;
  EXPECT_FALSE(mesh.FindPath(Vector3(0.0f), Vector3(1.0f), corners));
  EXPECT_TRUE(System().Current().empty());
  EXPECT_EQ(log_.Count(engine::LogLevel::Warning), 1);
}

TEST_F(Nav, ANewSceneGetsItsOwnMesh) {
  MakeBox("Ground", Vector3(0.0f, -0.5f, 0.0f), Vector3(40.0f, 1.0f, 40.0f));
  ASSERT_FALSE(System().Current().empty());
  runtime_.scenes().CreateEmptyScene("Other");
  Step();
  // Asked for again after the step, since the mesh of the old scene must not live on in the new
  // one.
  EXPECT_TRUE(System().Current().empty());
}

TEST_F(Nav, AnAgentHeadsForTheNextCornerAndStopsAtItsStoppingDistance) {
  BuildYard();
  GameObject* walker = GameObject::Create("Walker");
  walker->transform().SetPosition(Vector3(0.0f, 0.0f, -5.0f));
  auto* agent = walker->AddComponent<engine::NavMeshAgent>();
  agent->stoppingDistance = 1.0f;
  ASSERT_TRUE(agent->SetDestination(Vector3(0.0f, 0.0f, 5.0f)));
  ASSERT_GE(agent->path().size(), 3u);
  // path()[0] is where the walker stands, so [1] is the first corner to head for. Height is
  // dropped below because the direction is compared on the ground plane.
  const Vector3 toCorner = agent->path()[1] - walker->transform().position();
  const Vector3 desired = agent->desiredVelocity();
  EXPECT_NEAR(glm::length(desired), 1.0f, 1e-4f);
  EXPECT_GT(glm::dot(desired, glm::normalize(Vector3(toCorner.x, 0.0f, toCorner.z))), 0.99f);
  // The straight line is 10 m, but each leg to a wall end is about sqrt(10 * 10 + 5 * 5) = 11.2 m,
  // over 22 m together.
  EXPECT_GT(agent->remainingDistance(), 20.0f);  // around the wall's end, not through it

  // Half a metre from the goal is within the stopping distance of 1, so a path is found but the
  // agent wants no movement.
  walker->transform().SetPosition(Vector3(0.0f, 0.0f, 4.5f));
  agent->ResetPath();
  ASSERT_TRUE(agent->SetDestination(Vector3(0.0f, 0.0f, 5.0f)));
  EXPECT_EQ(agent->desiredVelocity(), Vector3(0.0f));
  EXPECT_FALSE(agent->SetDestination(Vector3(0.0f, 0.0f, 90.0f)));  // off the mesh: stand
  EXPECT_EQ(agent->desiredVelocity(), Vector3(0.0f));
}

}  // namespace
