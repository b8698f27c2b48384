#include "tools/citygen/CityLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "tools/citygen/CityTextures.h"
#include "tools/citygen/RoadGraph.h"

namespace citygen {
namespace {

using engine::Random;

constexpr int kPlazaX = 4, kPlazaZ = 4;    // north-east of the central junction
constexpr int kCinemaX = 3, kCinemaZ = 4;  // across the street from the plaza
constexpr std::array<std::array<int, 2>, 2> kParkBlocks{{{1, 5}, {2, 5}}};
constexpr int kLotWindows = 13;  // windows along a lot's side
constexpr float kShopHeight = 5.0f;
constexpr int kShops = 8;

// Ways of cutting a lot's side into parcels, in windows.
const std::vector<std::vector<int>> kSplits = {{13}, {6, 7}, {7, 6}, {4, 5, 4}, {5, 4, 4}, {4, 4, 5}, {3, 4, 3, 3}};

Rect Inset(const Rect& r, float by) { return {r.minX + by, r.minZ + by, r.maxX - by, r.maxZ - by}; }

void AddStreetsAndRoads(CityLayout& city) {
  for (int i = 0; i <= kBlocks; ++i) city.streets[i] = (static_cast<float>(i) - kBlocks / 2.0f) * kPitch;
  const float half = kRoadWidth / 2.0f;
  int n = 0;
  for (int i = 0; i <= kBlocks; ++i) {
    for (int j = 0; j <= kBlocks; ++j) {
      const float x = city.streets[i], z = city.streets[j];
      city.roads.push_back(
          {"Junction_" + std::to_string(n++), RoadKind::junction, {x - half, z - half, x + half, z + half}});
    }
  }
  n = 0;
  for (int i = 0; i <= kBlocks; ++i) {
    for (int j = 0; j < kBlocks; ++j) {
      const float c = city.streets[i], from = city.streets[j] + half, to = city.streets[j + 1] - half;
      city.roads.push_back({"Road_" + std::to_string(n++), RoadKind::segment, {c - half, from, c + half, to}, false});
      city.roads.push_back({"Road_" + std::to_string(n++), RoadKind::segment, {from, c - half, to, c + half}, true});
    }
  }
}

BlockKind KindOf(int bx, int bz) {
  if (bx == kPlazaX && bz == kPlazaZ) return BlockKind::plaza;
  for (const auto& p : kParkBlocks) {
    if (p[0] == bx && p[1] == bz) return BlockKind::park;
  }
  return BlockKind::buildings;
}

// Taller towards the middle of town, low at the waterfront.
float Height(const Rect& r, int floorsAtCentre) {
  const engine::Vector2 c = r.centre();
  const float centrality = std::clamp(1.0f - glm::length(c) / (kIslandHalf * 1.2f), 0.0f, 1.0f);
  const int most = 4 + static_cast<int>(static_cast<float>(floorsAtCentre) * centrality * centrality);
  return static_cast<float>(Random::Range(3, most + 1)) * kFloorHeight;
}

void AddBuildings(Block& block, const Rect& area, int windowsX, int& next) {
  const std::vector<int>& splitX =
      kSplits[static_cast<std::size_t>(Random::Range(0, static_cast<int>(kSplits.size())))];
  const std::vector<int>& splitZ =
      kSplits[static_cast<std::size_t>(Random::Range(0, static_cast<int>(kSplits.size())))];
  // A part-lot (beside the cinema) stays one row of houses deep.
  const std::vector<int> columns = windowsX == kLotWindows ? splitX : std::vector<int>{windowsX};
  float x = area.minX;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const float w = static_cast<float>(columns[i]) * kFloorHeight;
    float z = area.minZ;
    for (std::size_t j = 0; j < splitZ.size(); ++j) {
      const float d = static_cast<float>(splitZ[j]) * kFloorHeight;
      const bool inner = i > 0 && i + 1 < columns.size() && j > 0 && j + 1 < splitZ.size();
      if (!inner) {  // an enclosed parcel stays a courtyard
        Building b;
        b.name = "Building_" + std::to_string(next++);
        b.rect = {x, z, x + w, z + d};
        b.height = Height(b.rect, 18);
        b.facade = FacadeFor(b.height);
        block.buildings.push_back(b);
      }
      z += d;
    }
    x += w;
  }
}

void AddBlocks(CityLayout& city) {
  const float half = kRoadWidth / 2.0f;
  const float margin = (kBlockSize - 2.0f * kSidewalkWidth - kLotWindows * kFloorHeight) / 2.0f;
  int next = 0;
  for (int bz = 0; bz < kBlocks; ++bz) {
    for (int bx = 0; bx < kBlocks; ++bx) {
      Block block;
      block.bx = bx, block.bz = bz;
      block.kind = KindOf(bx, bz);
      block.rect = {city.streets[bx] + half, city.streets[bz] + half, city.streets[bx + 1] - half,
                    city.streets[bz + 1] - half};
      block.lot = Inset(block.rect, kSidewalkWidth);
      const Rect area = Inset(block.lot, margin);
      if (block.kind == BlockKind::buildings) {
        if (bx == kCinemaX && bz == kCinemaZ) {
          // The cinema fronts the plaza's street; ordinary houses behind it.
          constexpr int kCinemaWindows = 6;
          const float split = area.maxX - kCinemaWindows * kFloorHeight;
          AddBuildings(block, {area.minX, area.minZ, split, area.maxZ}, kLotWindows - kCinemaWindows, next);
          block.buildings.push_back(
              {"Cinema", {split, area.minZ + 3.5f, area.maxX, area.maxZ - 3.5f}, 15.0f, kCinemaFacade});
          city.cinemaEntrance = {area.maxX + margin, kKerbHeight, (area.minZ + area.maxZ) * 0.5f};
        } else {
          AddBuildings(block, area, kLotWindows, next);
        }
      }
      city.sidewalks.push_back(block.rect);
      city.blocks.push_back(std::move(block));
    }
  }
  const Block& plaza = city.BlockAt(kPlazaX, kPlazaZ);
  city.plazaCentre = {plaza.rect.centre().x, kKerbHeight, plaza.rect.centre().y};
}

// Shops take low parcels on the street side of blocks near the plaza, so
// the hero finds them on a short walk.
void AddShops(CityLayout& city) {
  std::vector<Block*> near;
  for (Block& b : city.blocks) {
    if (b.kind != BlockKind::buildings || b.buildings.empty()) continue;
    if (std::abs(b.bx - kPlazaX) <= 2 && std::abs(b.bz - kPlazaZ) <= 2) near.push_back(&b);
  }
  int made = 0;
  for (std::size_t i = 0; made < kShops && !near.empty(); i = (i + 1) % near.size()) {
    Block& b = *near[i];
    std::vector<std::size_t> candidates;
    for (std::size_t k = 0; k < b.buildings.size(); ++k) {
      if (b.buildings[k].name != "Cinema" && b.buildings[k].rect.width() <= 5 * kFloorHeight) candidates.push_back(k);
    }
    if (candidates.empty()) {
      near.erase(near.begin() + static_cast<std::ptrdiff_t>(i));
      if (near.empty()) break;
      i = near.size() - 1;
      continue;
    }
    const std::size_t k = candidates[static_cast<std::size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
    Building shop = b.buildings[k];
    shop.name = "Shop_" + std::to_string(made++);
    shop.height = kShopHeight;
    b.buildings.erase(b.buildings.begin() + static_cast<std::ptrdiff_t>(k));
    b.shops.push_back(shop);
  }
}

void AddWaterfront(CityLayout& city) {
  const float edge = city.streets[kBlocks] + kRoadWidth / 2.0f;
  city.sidewalks.push_back({-kIslandHalf, edge, kIslandHalf, kIslandHalf});
  city.sidewalks.push_back({-kIslandHalf, -kIslandHalf, kIslandHalf, -edge});
  city.sidewalks.push_back({edge, -edge, kIslandHalf, edge});
  city.sidewalks.push_back({-kIslandHalf, -edge, -edge, edge});
  // The harbour: piers into the southern sea, with containers on the quay.
  for (const float x : {-175.0f, -35.0f, 105.0f, 245.0f}) {
    const Rect pier{x - 5.0f, -kIslandHalf - 45.0f, x + 5.0f, -kIslandHalf};
    city.piers.push_back(pier);
    city.sidewalks.push_back(pier);
  }
  int n = 0;
  for (float x = -250.0f; x < 250.0f; x += Random::Range(18.0f, 40.0f)) {
    const float z = -kIslandHalf + Random::Range(3.0f, 7.0f);
    city.containers.push_back(
        {"Container_" + std::to_string(n++), {x, kKerbHeight, z}, Random::value() < 0.5f ? 0.0f : 90.0f});
  }
}

// A point on a block's sidewalk ring: `along` in [0, 1] on `side` (0 south,
// 1 east, 2 north, 3 west), `fromKerb` metres in from the kerb.
Marker OnSidewalk(const Rect& r, int side, float along, float fromKerb) {
  Marker m;
  const float x = r.minX + along * r.width(), z = r.minZ + along * r.depth();
  switch (side) {
    case 0:
      m.position = {x, kKerbHeight, r.minZ + fromKerb}, m.yaw = 90;
      break;
    case 1:
      m.position = {r.maxX - fromKerb, kKerbHeight, z}, m.yaw = 0;
      break;
    case 2:
      m.position = {x, kKerbHeight, r.maxZ - fromKerb}, m.yaw = -90;
      break;
    default:
      m.position = {r.minX + fromKerb, kKerbHeight, z}, m.yaw = 180;
      break;
  }
  return m;
}

void AddStreetFurniture(CityLayout& city) {
  int peds = 0, hydrants = 0;
  for (const Block& b : city.blocks) {
    for (int side = 0; side < 4; ++side) {
      for (const float along : {0.3f, 0.7f}) {
        Marker m = OnSidewalk(b.rect, side, along, kSidewalkWidth / 2.0f);
        m.name = "PeshehodMark_" + std::to_string(peds++);
        m.position.y += kMarkerLift;
        city.pedestrianMarks.push_back(m);
      }
    }
    if (b.kind == BlockKind::buildings) {
      const float corner = Random::value() < 0.5f ? 0.06f : 0.94f;
      Marker h = OnSidewalk(b.rect, Random::Range(0, 4), corner, 0.7f);
      h.name = "Gidrant_" + std::to_string(hydrants++);
      city.hydrants.push_back(h);
    }
  }
  // The quay is a promenade too.
  const float quay = city.streets[kBlocks] + kRoadWidth / 2.0f + 5.0f;
  for (float t = -260.0f; t <= 260.0f; t += 40.0f) {
    for (const auto& [x, z, yaw] : {std::array<float, 3>{t, quay, 90}, {t, -quay, 90}, {quay, t, 0}, {-quay, t, 0}}) {
      city.pedestrianMarks.push_back(
          {"PeshehodMark_" + std::to_string(peds++), {x, kKerbHeight + kMarkerLift, z}, yaw});
    }
  }
  // Taxi stands at the places a fare starts from: plaza, cinema, harbour, park.
  const std::array<std::array<int, 3>, 6> stands{{{kPlazaX, kPlazaZ, 0},
                                                  {kCinemaX, kCinemaZ, 1},
                                                  {kParkBlocks[0][0], kParkBlocks[0][1], 0},
                                                  {4, 0, 0},
                                                  {0, 2, 3},
                                                  {6, 6, 2}}};
  int taxis = 0;
  for (const auto& [bx, bz, side] : stands) {
    Marker m = OnSidewalk(city.BlockAt(bx, bz).rect, side, 0.5f, 0.8f);
    m.name = "TaxiStand_" + std::to_string(taxis++);
    city.taxiStands.push_back(m);
  }
  int trees = 0;
  for (const Block& b : city.blocks) {
    if (b.kind != BlockKind::park) continue;
    const Rect lot = Inset(b.lot, 2.0f);
    for (float x = lot.minX; x <= lot.maxX; x += 7.0f) {
      for (float z = lot.minZ; z <= lot.maxZ; z += 7.0f) {
        const engine::Vector2 c = b.lot.centre();
        if (std::abs(x - c.x) < 4.0f || std::abs(z - c.y) < 4.0f) continue;  // the paths stay clear
        if (Random::value() < 0.25f) continue;
        city.trees.push_back({"Tree_" + std::to_string(trees++),
                              {x + Random::Range(-1.5f, 1.5f), kKerbHeight, z + Random::Range(-1.5f, 1.5f)},
                              Random::Range(0.0f, 360.0f)});
      }
    }
  }
}

// Parked cars wait in the parking strips, clear of the crossings and the
// taxi stands.
void AddCarSpawns(CityLayout& city) {
  int n = 0;
  for (const Road& road : city.roads) {
    if (road.kind != RoadKind::segment) continue;
    for (const float side : {1.0f, -1.0f}) {
      if (Random::value() < 0.45f) continue;
      const float t = Random::Range(0.25f, 0.75f);
      const engine::Vector2 c = road.rect.centre();
      Marker m;
      if (road.alongX) {
        m.position = {road.rect.minX + t * road.rect.width(), kMarkerLift, c.y + side * kParkingOffset};
        m.yaw = side < 0 ? 90.0f : -90.0f;  // with the traffic of its side
      } else {
        m.position = {c.x + side * kParkingOffset, kMarkerLift, road.rect.minZ + t * road.rect.depth()};
        m.yaw = side > 0 ? 0.0f : 180.0f;
      }
      bool nearTaxi = false;
      for (const Marker& taxi : city.taxiStands) {
        nearTaxi |=
            glm::length(engine::Vector2(taxi.position.x - m.position.x, taxi.position.z - m.position.z)) < 12.0f;
      }
      if (nearTaxi) continue;
      m.name = "CarSpawn_" + std::to_string(n++);
      city.carSpawns.push_back(m);
    }
  }
}

}  // namespace

int CityLayout::buildingCount() const {
  int n = 0;
  for (const Block& b : blocks) n += static_cast<int>(b.buildings.size() + b.shops.size());
  return n;
}

CityLayout GenerateCity(std::uint64_t seed) {
  Random::Seed(seed);
  CityLayout city;
  city.seed = seed;
  AddStreetsAndRoads(city);
  AddBlocks(city);
  AddShops(city);
  AddWaterfront(city);
  AddStreetFurniture(city);
  AddCarSpawns(city);
  BuildRoadGraph(city);
  return city;
}

}  // namespace citygen
