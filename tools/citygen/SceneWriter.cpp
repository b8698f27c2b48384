/*
 * Turns a finished city layout into the text of a scene. Terrain, Buildings, Sea and Bounds each
 * build a detached subtree; WriteScene appends them to the root list, lets AddPopulation add the
 * rest and dumps the whole. The group nodes stand at the origin, so positions directly under them
 * are world ones, while anything inside a block, park, shop or cinema is relative to that node.
 * The layout is only read and must be filled beforehand.
 */
#include "tools/citygen/SceneWriter.h"

#include <array>
#include <tuple>

#include "tools/citygen/CityLayout.h"
#include "tools/citygen/SceneJson.h"
#include "tools/citygen/ScenePopulation.h"

namespace citygen {
namespace {

using engine::Vector3;

const Json kSidewalkGrey = Rgba(0.64f, 0.63f, 0.6f);
const Json kPaving = Rgba(0.78f, 0.72f, 0.62f);
const Json kLawn = Rgba(0.32f, 0.56f, 0.26f);
const Json kPath = Rgba(0.72f, 0.64f, 0.5f);

// Everything walkable hangs under the root named "Terrain": the walking
// rules only step onto ground whose root carries that name, so roofs and
// containers stay off the pedestrians' paths.
Json Terrain(const CityLayout& city) {
  constexpr float kDepth = 2.8f, kTop = -0.2f;  // the island's body, under roads and sidewalks
  const float size = 2.0f * kIslandHalf;
  Json terrain = Node("Terrain", Vector3(0.0f));
  // The collider spans heights -3.0 to -0.2, leaving the 0.2 m above it to the road slabs, whose
  // tops end at 0.
  Add(terrain, "BoxCollider", BoxCollider({size, kDepth, size}, {0.0f, kTop - kDepth / 2.0f, 0.0f}));
  // Only the island's sides show, above the water: four walls rather than
  // one box whose top would be drawn under the whole town.
  const float wallY = (kTop + kSeaLevel - 1.0f) / 2.0f, wallHeight = kTop - kSeaLevel + 1.0f;
  const Json quay = Rgba(0.55f, 0.53f, 0.5f);
  // Each wall's centre is half a metre inside the edge, so its outer face lies on kIslandHalf. It
  // reaches from kTop to 1 m below the water: a sea level of -2 would give centre -1.6 and height
  // 2.8.
  Child(terrain, Flat(VisualBox("QuayWall_N", {0, wallY, kIslandHalf - 0.5f}, {size, wallHeight, 1.0f}, quay)));
  Child(terrain, Flat(VisualBox("QuayWall_S", {0, wallY, -kIslandHalf + 0.5f}, {size, wallHeight, 1.0f}, quay)));
  Child(terrain, Flat(VisualBox("QuayWall_E", {kIslandHalf - 0.5f, wallY, 0}, {1.0f, wallHeight, size}, quay)));
  Child(terrain, Flat(VisualBox("QuayWall_W", {-kIslandHalf + 0.5f, wallY, 0}, {1.0f, wallHeight, size}, quay)));

  Json roads = Node("Roads", Vector3(0.0f));
  for (const Road& r : city.roads) {
    const bool junction = r.kind == RoadKind::junction;
    const engine::Vector2 c = r.rect.centre();
    Json road = Node(r.name, {c.x, kTop / 2.0f, c.y});
    if (r.alongX) Rotate(road, 90.0f);
    // The length goes in z even for roads along x, because the scale is in the node's own axes and
    // the turn above swings it round. Pieces are a road width shorter than the pitch, to fit
    // between junctions.
    Scale(road, {kRoadWidth, -kTop, junction ? kRoadWidth : kPitch - kRoadWidth});
    Add(road, "MeshRenderer",
        Renderer("Box", Rgba(1, 1, 1), junction ? "textures/city/Asphalt" : "textures/city/Road", false));
    Add(road, "BoxCollider");
    Child(roads, std::move(road));
  }
  Child(terrain, std::move(roads));

  // city.sidewalks must hold as many entries as there are blocks before the four quays: with 9
  // blocks, indexes 9 to 12 are read below.
  Json walks = Node("Sidewalks", Vector3(0.0f));
  // Captures walks by reference, so it must not be called once walks has been moved into terrain.
  // The slabs start at kTop, level with the underside of the roads.
  auto plinth = [&](const std::string& name, const Rect& r, const Json& color) {
    const engine::Vector2 c = r.centre();
    Child(walks, Flat(SolidBox(name, {c.x, (kTop + kKerbHeight) / 2.0f, c.y},
                               {r.width(), kKerbHeight - kTop, r.depth()}, color)));
  };
  for (const Block& b : city.blocks)
    plinth("Sidewalk_" + std::to_string(b.bx) + "_" + std::to_string(b.bz), b.rect,
           b.kind == BlockKind::plaza ? kPaving : kSidewalkGrey);
  // The quays: the four strips round the outer roads, then the piers.
  for (std::size_t i = 0; i < 4; ++i)
    plinth("Quay_" + std::to_string(i), city.sidewalks[city.blocks.size() + i], kPaving);
  for (std::size_t i = 0; i < city.piers.size(); ++i) {
    plinth("Pier_" + std::to_string(i), city.piers[i], Rgba(0.5f, 0.4f, 0.3f));
  }
  Child(terrain, std::move(walks));

  for (const Block& b : city.blocks) {
    if (b.kind != BlockKind::park) continue;
    const engine::Vector2 c = b.lot.centre();
    Json park = Node("Park_" + std::to_string(b.bx) + "_" + std::to_string(b.bz), {c.x, kKerbHeight, c.y});
    Child(park, Flat(VisualBox("Lawn", {0, 0.01f, 0}, {b.lot.width(), 0.02f, b.lot.depth()}, kLawn)));
    // The lawn fills 0 to 0.02 above the kerb and the paths 0.01 to 0.03, so their top faces don't
    // coincide. Round keeps two decimals, so an offset as small as 0.004 would vanish.
    Child(park, Flat(VisualBox("PathNS", {0, 0.02f, 0}, {4.0f, 0.02f, b.lot.depth()}, kPath)));
    Child(park, Flat(VisualBox("PathEW", {0, 0.02f, 0}, {b.lot.width(), 0.02f, 4.0f}, kPath)));
    Child(terrain, std::move(park));
  }
  return terrain;
}

Json CinemaDetails(const Building& b, const engine::Vector2& at) {
  Json cinema = Node(b.name, {at.x, kKerbHeight + b.height / 2.0f, at.y});
  // The node's origin is at mid-height, so for the children -b.height / 2 is the foot and
  // +b.height / 2 the roof. The marquee thus hangs 4.2 m above the kerb, its back edge touching
  // the wall.
  Add(cinema, "BoxCollider", BoxCollider({b.rect.width(), b.height, b.rect.depth()}));
  const float front = b.rect.width() / 2.0f;  // faces east, onto the plaza's street
  Child(cinema, VisualBox("Marquee", {front + 1.2f, -b.height / 2.0f + 4.2f, 0}, {2.4f, 0.4f, b.rect.depth() * 0.7f},
                          Rgba(0.95f, 0.85f, 0.4f)));
  Json sign = Node("Sign", {front + 0.3f, b.height / 2.0f - 3.0f, 0});
  Rotate(sign, -90.0f);
  Add(sign, "TextMesh", Json{{"text", "CINEMA"}, {"characterSize", 2.6}, {"color", Rgba(1, 0.92f, 0.5f)}});
  Child(cinema, std::move(sign));
  return cinema;
}

Json Shop(const Building& s, const engine::Vector2& at, std::size_t index) {
  static const std::array<Json, 4> kColors{Rgba(0.85f, 0.3f, 0.25f), Rgba(0.25f, 0.55f, 0.8f), Rgba(0.3f, 0.65f, 0.35f),
                                           Rgba(0.9f, 0.6f, 0.2f)};
  Json shop = Node(s.name, {at.x, kKerbHeight + s.height / 2.0f, at.y});
  const Vector3 size(s.rect.width(), s.height, s.rect.depth());
  // The node stays unscaled and the size goes to the collider and the body instead, so the awning
  // and the sign keep their own measures.
  Add(shop, "BoxCollider", BoxCollider(size));
  Child(shop, VisualBox("Body", Vector3(0.0f), size, Rgba(0.92f, 0.9f, 0.85f)));
  // The sum leaves a 0.3 m slab reaching 0.8 m past each wall: a 6 x 4 x 5 shop gets 7.6 x 0.3 x
  // 6.6.
  Child(shop, VisualBox("Awning", {0, s.height / 2.0f - 0.6f, 0}, size + Vector3(1.6f, -s.height + 0.3f, 1.6f),
                        kColors[index % kColors.size()]));
  Json sign = Node("Sign", {0, s.height / 2.0f + 0.8f, 0});
  Add(sign, "TextMesh", Json{{"text", "SHOP"}, {"characterSize", 1.2}, {"color", Rgba(1, 1, 1)}, {"faceCamera", true}});
  Child(shop, std::move(sign));
  return shop;
}

// One object per block draws its houses from the block's mesh; the houses'
// colliders are its children, one per house, so the hero lands on roofs.
Json Buildings(const CityLayout& city) {
  Json buildings = Node("Buildings", Vector3(0.0f));
  for (const Block& b : city.blocks) {
    if (b.buildings.empty() && b.shops.empty()) continue;
    const engine::Vector2 c = b.rect.centre();
    Json block = Node(b.name(), {c.x, 0.0f, c.y});
    if (!b.buildings.empty()) {
      Add(block, "MeshRenderer", Renderer("meshes/city/" + b.name(), Rgba(1, 1, 1), "textures/city/Facades"));
    }
    for (const Building& h : b.buildings) {
      const engine::Vector2 at = h.rect.centre() - c;
      // The name alone picks the cinema; under another name it would get a bare collider, without
      // marquee or sign.
      if (h.name == "Cinema") {
        Child(block, CinemaDetails(h, at));
        continue;
      }
      Json house = Node(h.name, {at.x, kKerbHeight + h.height / 2.0f, at.y});
      Add(house, "BoxCollider", BoxCollider({h.rect.width(), h.height, h.rect.depth()}));
      Child(block, std::move(house));
    }
    for (std::size_t i = 0; i < b.shops.size(); ++i) Child(block, Shop(b.shops[i], b.shops[i].rect.centre() - c, i));
    Child(buildings, std::move(block));
  }
  return buildings;
}

// Deep water all round the island: the trigger starts half a metre under
// the surface, so a hero flying low over the waves lives, and a sea floor
// catches whatever sinks.
Json Sea() {
  constexpr float kFloor = -40.0f;
  const float top = kSeaLevel - 0.5f, depth = top - kFloor;
  // The strips run from the island's edge to the world's: with halves of 200 and 500, band is 300
  // and mid 350. North and south take the full width, east and west only the island's depth, so
  // they meet without overlapping.
  const float world = 2.0f * kWorldHalf, band = kWorldHalf - kIslandHalf, mid = (kWorldHalf + kIslandHalf) / 2.0f;
  Json sea = Node("Sea", Vector3(0.0f));
  Json floor = Node("SeaFloor", {0, kFloor - 1.0f, 0});
  Add(floor, "BoxCollider", BoxCollider({world, 2.0f, world}));
  Child(sea, std::move(floor));
  // Four strips round the island, centre and ground size each: none of the
  // water's surface is drawn under the town.
  const std::array<std::pair<Vector3, engine::Vector2>, 4> parts{{{{0, 0, mid}, {world, band}},
                                                                  {{0, 0, -mid}, {world, band}},
                                                                  {{mid, 0, 0}, {band, 2.0f * kIslandHalf}},
                                                                  {{-mid, 0, 0}, {band, 2.0f * kIslandHalf}}}};
  const std::array<const char*, 4> sides{"N", "S", "E", "W"};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const auto& [centre, area] = parts[i];
    // Lowered by half its thickness to put the surface exactly at kSeaLevel.
    Json water = Node(std::string("Water_") + sides[i], centre + Vector3(0, kSeaLevel - 0.05f, 0));
    Scale(water, {area.x, 0.1f, area.y});
    Add(water, "MeshRenderer", Renderer("Box", Rgba(0.12f, 0.32f, 0.55f), "", false));
    Child(sea, std::move(water));
    Json deep = Node(std::string("DeepWater_") + sides[i], centre + Vector3(0, (top + kFloor) / 2.0f, 0));
    Add(deep, "BoxCollider", BoxCollider({area.x, depth, area.y}, Vector3(0.0f), true));
    Add(deep, "WaterKill");
    Child(sea, std::move(deep));
  }
  return sea;
}

// Walls round the sea and a lid over everything: nobody leaves the world,
// flying or not.
Json Bounds() {
  constexpr float kThick = 10.0f, kBottom = -45.0f;
  // The walls' inner faces lie on kWorldHalf, and the extra 2 * kThick closes the corners: a half
  // of 500 centres them at 505 with a length of 1020. They go down to -45, past the sea floor's
  // underside at -42, leaving no gap.
  const float span = 2.0f * kWorldHalf + 2.0f * kThick, height = kWallHeight - kBottom,
              y = (kWallHeight + kBottom) / 2.0f;
  const float at = kWorldHalf + kThick / 2.0f;
  Json bounds = Node("Bounds", Vector3(0.0f));
  const std::array<std::tuple<const char*, Vector3, Vector3>, 5> walls{{
      {"Wall_N", {0, y, at}, {span, height, kThick}},
      {"Wall_S", {0, y, -at}, {span, height, kThick}},
      {"Wall_E", {at, y, 0}, {kThick, height, span}},
      {"Wall_W", {-at, y, 0}, {kThick, height, span}},
      {"Ceiling", {0, kWallHeight + kThick / 2.0f, 0}, {span, kThick, span}},
  }};
  for (const auto& [name, centre, size] : walls) {
    Json wall = Node(name, centre);
    Add(wall, "BoxCollider", BoxCollider(size));
    Child(bounds, std::move(wall));
  }
  return bounds;
}

}  // namespace

std::string WriteScene(const CityLayout& city) {
  Json scene = Json::object();
  scene["name"] = "Level1";
  scene["objects"] = Json::array();
  // ordered_json stores its keys in a vector, so adding a key to scene while this reference is in
  // use could leave it dangling.
  Json& objects = scene["objects"];
  objects.push_back(Terrain(city));
  objects.push_back(Buildings(city));
  objects.push_back(Sea());
  objects.push_back(Bounds());
  AddPopulation(city, objects);
  return Dump(scene);
}

}  // namespace citygen
