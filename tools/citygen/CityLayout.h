#pragma once

// The city as plain data: what the scene writer, the mesh writer and the
// tests read. Metres; x east, z north, y up; the road surface is y = 0.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace citygen {

inline constexpr int kBlocks = 8;               // blocks along each axis
inline constexpr float kRoadWidth = 14.0f;      // two 3.5 m lanes and a parking strip each side
inline constexpr float kLaneOffset = 1.75f;     // lane centre from the road's centre line
inline constexpr float kParkingOffset = 5.25f;  // parking strip centre from the centre line
inline constexpr float kBlockSize = 56.0f;      // a block with its sidewalks
inline constexpr float kSidewalkWidth = 4.0f;
inline constexpr float kPitch = kBlockSize + kRoadWidth;
inline constexpr float kKerbHeight = 0.1f;    // sidewalks stand this far above the road
inline constexpr float kIslandHalf = 300.0f;  // the quay's edge
inline constexpr float kWorldHalf = 420.0f;   // the invisible walls
inline constexpr float kWallHeight = 400.0f;  // walls and ceiling: a flying hero stays in too
inline constexpr float kSeaLevel = -1.5f;
inline constexpr float kFloorHeight = 3.5f;  // one storey, and one window's width
inline constexpr float kMarkerLift = 0.5f;   // markers float above the ground their rays find

// An axis-aligned rectangle on the ground.
struct Rect {
  float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
  float width() const { return maxX - minX; }
  float depth() const { return maxZ - minZ; }
  engine::Vector2 centre() const { return {(minX + maxX) * 0.5f, (minZ + maxZ) * 0.5f}; }
  bool Contains(float x, float z, float margin = 0.0f) const {
    return x >= minX - margin && x <= maxX + margin && z >= minZ - margin && z <= maxZ + margin;
  }
};

enum class BlockKind { buildings, park, plaza };
enum class RoadKind { segment, junction };

struct Road {
  std::string name;
  RoadKind kind = RoadKind::segment;
  Rect rect;
  bool alongX = false;  // segments: the direction cars drive
};

struct Building {
  std::string name;  // "Building_<n>", or "Cinema" / "Shop_<n>"
  Rect rect;
  float height = 0;
  int facade = 0;  // atlas cell of its walls
};

struct Block {
  int bx = 0, bz = 0;
  BlockKind kind = BlockKind::buildings;
  Rect rect;  // kerb to kerb
  Rect lot;   // inside the sidewalks
  std::vector<Building> buildings;
  std::vector<Building> shops;  // one-storey shops with their own look
  std::string name() const { return "Block_" + std::to_string(bx) + "_" + std::to_string(bz); }
};

struct WayPoint {
  engine::Vector3 position{0.0f};
  float yaw = 0;  // degrees, 0 = +z: the direction of travel
  std::vector<int> next;
  bool trafficSpawn = false;  // a straight stretch where traffic may be put on the road
  int road = -1;              // the road piece it lies on
};

// A named point: parked cars, pedestrians, hydrants, taxi stands, trees.
struct Marker {
  std::string name;
  engine::Vector3 position{0.0f};
  float yaw = 0;
};

struct CityLayout {
  std::uint64_t seed = 0;
  std::array<float, kBlocks + 1> streets{};  // centre lines, the same along x and z
  std::vector<Road> roads;
  std::vector<Block> blocks;
  std::vector<Rect> sidewalks;  // every walkable kerb-high surface: blocks, quays, piers
  std::vector<Rect> piers;
  std::vector<WayPoint> wayPoints;
  std::vector<Marker> carSpawns;
  std::vector<Marker> pedestrianMarks;
  std::vector<Marker> hydrants;
  std::vector<Marker> taxiStands;
  std::vector<Marker> trees;
  std::vector<Marker> containers;
  engine::Vector3 plazaCentre{0.0f};
  engine::Vector3 cinemaEntrance{0.0f};

  const Block& BlockAt(int bx, int bz) const { return blocks[static_cast<std::size_t>(bz * kBlocks + bx)]; }
  int buildingCount() const;
};

// The whole city for a seed; the same seed gives the same city.
CityLayout GenerateCity(std::uint64_t seed);

inline constexpr std::uint64_t kDefaultSeed = 1;

}  // namespace citygen
