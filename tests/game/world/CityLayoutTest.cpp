/*
 * Checks the generated city as plain data, without loading a scene or running frames. Most tests
 * read one shared layout built from the default seed and verify its geometry: blocks, lanes, way
 * point edges and markers. Two others compare the serialised output, once between runs of the
 * generator and once against the files in the content directory. A change to the generator
 * therefore needs those files regenerated, even if every geometric rule still holds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "tools/citygen/BlockMesh.h"
#include "tools/citygen/CityLayout.h"
#include "tools/citygen/SceneWriter.h"

namespace {

using citygen::CityLayout;
using citygen::Rect;
using citygen::RoadKind;

// Generated on first use and then shared; it is const, so no test can disturb another through it.
const CityLayout& City() {
  static const CityLayout city = citygen::GenerateCity(citygen::kDefaultSeed);
  return city;
}

std::string ReadContent(const std::string& path) {
  // A file that cannot be opened reads as an empty string, so a missing one fails the comparison
  // instead of being skipped. Binary mode keeps line endings as they are on disk.
  std::ifstream in(std::string(HEROCITY_CONTENT_DIR) + "/" + path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool OnAnyRoad(const CityLayout& city, const engine::Vector3& p) {
  for (const auto& road : city.roads) {
    if (road.rect.Contains(p.x, p.z)) return true;
  }
  return false;
}

TEST(CityLayout, TheSameSeedGivesTheSameCityAndAnotherSeedAnother) {
  const std::string first = citygen::WriteScene(citygen::GenerateCity(7));
  EXPECT_EQ(first, citygen::WriteScene(citygen::GenerateCity(7)));
  EXPECT_NE(first, citygen::WriteScene(citygen::GenerateCity(8)));
  const CityLayout a = citygen::GenerateCity(7), b = citygen::GenerateCity(7);
  // The meshes are compared by their text as well, block by block, so that a failure names the
  // block that differs.
  for (std::size_t i = 0; i < a.blocks.size(); ++i) {
    ASSERT_EQ(citygen::BlockMeshObj(a.blocks[i]), citygen::BlockMeshObj(b.blocks[i])) << a.blocks[i].name();
  }
}

// The scene tests load the committed files: they must be what the
// generator makes today.
TEST(CityLayout, TheCommittedSceneAndMeshesAreTheGeneratorsOutput) {
  // With the comparison inside EXPECT_TRUE a mismatch prints the hint alone, not two whole scene
  // files.
  EXPECT_TRUE(ReadContent("scenes/Level1.json") == citygen::WriteScene(City())) << "run: build/bin/citygen content";
  for (const auto& block : City().blocks) {
    // A block without buildings is passed over, so no mesh file is demanded for it.
    if (block.buildings.empty()) continue;
    EXPECT_TRUE(ReadContent("meshes/city/" + block.name() + ".obj") == citygen::BlockMeshObj(block)) << block.name();
  }
}

TEST(CityLayout, AGridOfEightByEightBlocksWithHousesAParkAndAPlaza) {
  const CityLayout& city = City();
  ASSERT_EQ(city.blocks.size(), static_cast<std::size_t>(citygen::kBlocks * citygen::kBlocks));
  std::map<citygen::BlockKind, int> kinds;
  for (const auto& b : city.blocks) {
    ++kinds[b.kind];
    if (b.kind == citygen::BlockKind::buildings) {
      EXPECT_FALSE(b.buildings.empty()) << b.name();
    }
    for (const auto& h : b.buildings) {
      EXPECT_GE(h.height, 3 * citygen::kFloorHeight);
      // Two opposite corners are enough, as both rectangles are aligned to the axes.
      EXPECT_TRUE(b.lot.Contains(h.rect.minX, h.rect.minZ) && b.lot.Contains(h.rect.maxX, h.rect.maxZ)) << h.name;
    }
  }
  EXPECT_EQ(kinds[citygen::BlockKind::plaza], 1);
  EXPECT_GE(kinds[citygen::BlockKind::park], 1);
  EXPECT_FALSE(city.trees.empty());
  int junctions = 0;
  for (const auto& r : city.roads) junctions += r.kind == RoadKind::junction;
  // Roads run on both outer edges too, hence one more than the blocks each way: 8 blocks a side
  // give 9 x 9 = 81 junctions.
  EXPECT_EQ(junctions, (citygen::kBlocks + 1) * (citygen::kBlocks + 1));
}

TEST(CityLayout, EveryLanePointLiesOnARoadAtItsLaneCentreOnTheRightHandSide) {
  const CityLayout& city = City();
  int checked = 0;
  for (const auto& p : city.wayPoints) {
    ASSERT_TRUE(OnAnyRoad(city, p.position)) << p.position.x << " " << p.position.z;
    // Has to come before the cast below, which would turn a negative index into a huge one.
    ASSERT_GE(p.road, 0);
    const auto& road = city.roads[static_cast<std::size_t>(p.road)];
    // Points inside junctions are left out: they may be turning, so the offset from a centre line
    // says nothing about them.
    if (road.kind != RoadKind::segment) continue;
    // Offset from the centre line, against the heading's right hand.
    const engine::Vector2 centre = road.rect.centre();
    // Keeps just the part across the road; the second component of these 2D vectors holds the
    // world's z.
    const engine::Vector2 offset =
        road.alongX ? engine::Vector2(0, p.position.z - centre.y) : engine::Vector2(p.position.x - centre.x, 0);
    const float yaw = glm::radians(p.yaw);
    // Yaw 0 heads towards +z and has +x on its right; yaw 90 heads towards +x and has -z on its
    // right.
    const engine::Vector2 heading(std::sin(yaw), std::cos(yaw)), right(heading.y, -heading.x);
    EXPECT_NEAR(glm::length(offset), citygen::kLaneOffset, 1e-3f);
    EXPECT_GT(glm::dot(offset, right), 0.0f) << "left-hand lane at " << p.position.x << " " << p.position.z;
    ++checked;
  }
  // Without a minimum the test would also pass if the loop had skipped every point.
  EXPECT_GT(checked, 800);  // the points between the junctions
}

TEST(CityLayout, EdgesRunForwardAndLanePointsAreFourteenMetresApart) {
  const CityLayout& city = City();
  for (const auto& p : city.wayPoints) {
    ASSERT_FALSE(p.next.empty());
    const float yaw = glm::radians(p.yaw);
    const engine::Vector3 heading(std::sin(yaw), 0.0f, std::cos(yaw));
    for (const int n : p.next) {
      const auto& q = city.wayPoints[static_cast<std::size_t>(n)];
      const engine::Vector3 step = q.position - p.position;
      // A positive dot product keeps each step within 90 degrees of the heading, so turns are
      // allowed but reversing is not.
      EXPECT_GT(glm::dot(step, heading), 0.0f) << "a car would turn back";
      EXPECT_LE(glm::length(step), 20.0f);
      const bool sameSegment =
          p.road == q.road && city.roads[static_cast<std::size_t>(p.road)].kind == RoadKind::segment;
      // The exact spacing applies between two points of one segment; steps into, inside or out of
      // a junction have just the 20 m bound above.
      if (sameSegment) {
        EXPECT_NEAR(glm::length(step), 14.0f, 1e-3f);
      }
    }
  }
}

TEST(CityLayout, MarkersStandOnSidewalksAndParkedCarsInTheParkingStrips) {
  const CityLayout& city = City();
  // True for a point that lies on some sidewalk, clear of the buildings and shops, and off the
  // roads; being on a sidewalk rectangle alone is not enough.
  auto onSidewalk = [&](const engine::Vector3& p) {
    bool walk = false;
    for (const Rect& r : city.sidewalks) walk |= r.Contains(p.x, p.z);
    for (const auto& b : city.blocks) {
      for (const auto* list : {&b.buildings, &b.shops}) {
        for (const auto& h : *list) walk &= !h.rect.Contains(p.x, p.z, 0.3f);
      }
    }
    return walk && !OnAnyRoad(city, p);
  };
  for (const auto* markers : {&city.pedestrianMarks, &city.hydrants, &city.taxiStands, &city.trees}) {
    ASSERT_FALSE(markers->empty());
    for (const auto& m : *markers) EXPECT_TRUE(onSidewalk(m.position)) << m.name;
  }
  ASSERT_FALSE(city.carSpawns.empty());
  for (const auto& m : city.carSpawns) {
    bool inStrip = false;
    for (const auto& road : city.roads) {
      if (road.kind != RoadKind::segment || !road.rect.Contains(m.position.x, m.position.z)) continue;
      const engine::Vector2 c = road.rect.centre();
      const float offset = road.alongX ? m.position.z - c.y : m.position.x - c.x;
      // The inner abs folds the two sides of the road together: offsets of plus and minus
      // kParkingOffset both give a difference of 0.
      inStrip = std::abs(std::abs(offset) - citygen::kParkingOffset) < 1e-3f;
    }
    EXPECT_TRUE(inStrip) << m.name;
  }
}

}  // namespace
