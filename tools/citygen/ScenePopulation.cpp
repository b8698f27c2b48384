#include "tools/citygen/ScenePopulation.h"

#include <array>
#include <string>
#include <vector>

#include "tools/citygen/CityLayout.h"
#include "tools/citygen/SceneSpawners.h"

namespace citygen {
namespace {

using engine::Vector3;

// What the spawners that come later look for (each spawner sits on the
// group object named here and takes its children as its points):
//   "Waypoints" and "TrafficSpawns": every "WP_<n>" carries a CarWayPoint
//     whose `list_otm` lists its successors. A traffic spawner sits on
//     "TrafficSpawns" (points in the middle of straight lanes); a spawner
//     that walks all way points finds both groups by component.
//   "CarSpawns": "CarSpawn_<n>" in the parking strips, heading with the
//     traffic of their side, for the parked-car spawner.
//   "PeshehodMarks": "PeshehodMark_<n>" on the sidewalks and quays, tagged
//     "PeshehodMark", for the pedestrian spawner (it adds its own marker
//     component to them).
// All markers float kMarkerLift above the surface their spawner's ray
// down must hit, and carry no renderer.
std::string GroupOf(const WayPoint& p) { return p.trafficSpawn ? "TrafficSpawns" : "Waypoints"; }

void AddWayPoints(const CityLayout& city, Json& objects) {
  std::vector<std::string> paths;
  paths.reserve(city.wayPoints.size());
  for (std::size_t i = 0; i < city.wayPoints.size(); ++i) {
    paths.push_back(GroupOf(city.wayPoints[i]) + "/WP_" + std::to_string(i));
  }
  Json lanes = Node("Waypoints", Vector3(0.0f)), spawns = Node("TrafficSpawns", Vector3(0.0f));
  for (std::size_t i = 0; i < city.wayPoints.size(); ++i) {
    const WayPoint& p = city.wayPoints[i];
    Json node = Node("WP_" + std::to_string(i), p.position);
    Rotate(node, p.yaw);
    Json next = Json::array();
    for (const int n : p.next) next.push_back(paths[static_cast<std::size_t>(n)]);
    Add(node, "CarWayPoint", Json{{"list_otm", std::move(next)}});
    Child(p.trafficSpawn ? spawns : lanes, std::move(node));
  }
  objects.push_back(std::move(lanes));
  objects.push_back(std::move(spawns));
}

Json Markers(const std::string& group, const std::vector<Marker>& markers, const std::string& tag = "",
             const std::string& templatePath = "") {
  Json root = Node(group, Vector3(0.0f));
  for (const Marker& m : markers) {
    Json node = templatePath.empty() ? Node(m.name, m.position) : Instance(templatePath, m.name, m.position);
    Rotate(node, m.yaw);
    if (!tag.empty()) node["tag"] = tag;
    Child(root, std::move(node));
  }
  return root;
}

Json Harbour(const CityLayout& city) {
  static const std::array<Json, 5> kColors{Rgba(0.75f, 0.25f, 0.2f), Rgba(0.2f, 0.4f, 0.7f), Rgba(0.85f, 0.6f, 0.15f),
                                           Rgba(0.25f, 0.55f, 0.35f), Rgba(0.6f, 0.6f, 0.62f)};
  Json harbour = Node("Harbour", Vector3(0.0f));
  for (std::size_t i = 0; i < city.containers.size(); ++i) {
    const Marker& m = city.containers[i];
    Json box = SolidBox(m.name, m.position + Vector3(0, 1.3f, 0), {6.0f, 2.6f, 2.4f}, kColors[i % kColors.size()]);
    Rotate(box, m.yaw);
    Child(harbour, std::move(box));
  }
  return harbour;
}

Json Plaza(const CityLayout& city) {
  Json plaza = Node("Plaza", city.plazaCentre);
  Json fountain = Node("Fountain", {8.0f, 0.0f, 8.0f});
  Json basin = VisualBox("Basin", {0, 0.35f, 0}, {7.0f, 0.35f, 7.0f}, Rgba(0.6f, 0.6f, 0.62f), "Cylinder");
  Add(basin, "BoxCollider");
  Child(fountain, std::move(basin));
  Json spray = Node("Spray", {0, 0.8f, 0});
  Add(spray, "ParticleEffect", Json{{"effect", "WaterSpray"}, {"scale", 1.2}});
  Child(fountain, std::move(spray));
  Child(plaza, std::move(fountain));
  return plaza;
}

Json TemplateAt(const std::string& path, const std::string& name, const Vector3& at, float yaw) {
  Json node = Instance(path, name, at);
  return Rotate(node, yaw);
}

// The hero starts on the plaza facing the cinema's street, the weapon rack
// at hand and a few fighters across the square.
void AddGameplay(const CityLayout& city, Json& objects) {
  const Vector3 start = city.plazaCentre + Vector3(-12.0f, 0.0f, -10.0f);
  objects.push_back(TemplateAt("templates/Player", "Player", start, -90.0f));
  objects.push_back(TemplateAt("templates/weapons/WeaponRack", "WeaponRack", start + Vector3(2.0f, 0, -6.0f), 0.0f));
  const std::array<Vector3, 3> fighters{{{14.0f, 0, 12.0f}, {18.0f, 0, 6.0f}, {10.0f, 0, 18.0f}}};
  for (std::size_t i = 0; i < fighters.size(); ++i) {
    objects.push_back(TemplateAt("templates/EnemyFist", i == 0 ? "EnemyFist" : "EnemyFist" + std::to_string(i + 1),
                                 city.plazaCentre + fighters[i], -135.0f));
  }
  objects.push_back(Instance("templates/ui/GameMenu", "GameMenu", Vector3(0.0f)));
  Json bars = Node("Healthbars", Vector3(0.0f));
  objects.push_back(
      Add(bars, "Healthbars", Json{{"barTemplate", "templates/HealthBar"}, {"delta", Vec({0, 2.2f, 0})}}));
  Json stats = Node("Dostizhenia", Vector3(0.0f));
  objects.push_back(Add(stats, "Dostizhenia"));
  objects.push_back(Instance("templates/ui/Hud", "Hud", Vector3(0.0f)));
  // The jobs, the quests, the story and the taxi service of the city.
  objects.push_back(Instance("templates/jobs/JobSystems", "JobSystems", Vector3(0.0f)));
  Json camera = Node("Main Camera", start + Vector3(3.0f, 3.0f, 0.0f));
  camera["rotation"] = Vec({12.0f, -90.0f, 0.0f});
  camera["tag"] = "MainCamera";
  Add(camera, "Camera", Json{{"fieldOfView", 60}, {"farClipPlane", 900}});
  Add(camera, "CameraFollowChar", Json{{"target", "Player"}, {"dist", 3}});
  // The driving camera takes over while the hero is in a car.
  Add(camera, "CarCamera");
  camera["components"].back()["enabled"] = false;
  objects.push_back(std::move(camera));
  // The car button and the driving controls; on foot the HUD shows.
  Json carButtons = Instance("templates/ui/CarButtons", "CarButtons", Vector3(0.0f));
  Add(carButtons, "CarEnterBtn", Json{{"charController", "Hud"}});
  objects.push_back(std::move(carButtons));
  Json sun = Node("Sun", Vector3(0.0f));
  sun["rotation"] = Vec({50.0f, -30.0f, 0.0f});
  objects.push_back(Add(sun, "DirectionalLight", Json{{"shadowDistance", 120}}));
  Json environment = Node("Environment", Vector3(0.0f));
  objects.push_back(Add(environment, "RenderEnvironment", Json{{"fogDensity", 0.0022}}));
}

}  // namespace

void AddPopulation(const CityLayout& city, Json& objects) {
  AddWayPoints(city, objects);
  objects.push_back(Markers("CarSpawns", city.carSpawns, "CarSpawn"));
  objects.push_back(Markers("PeshehodMarks", city.pedestrianMarks, "PeshehodMark"));
  objects.push_back(Markers("Hydrants", city.hydrants, "", "templates/city/Gidrant"));
  objects.push_back(Markers("TaxiStands", city.taxiStands, "", "templates/city/TaxiStand"));
  objects.push_back(Markers("Trees", city.trees, "", "templates/city/Tree"));
  objects.push_back(Harbour(city));
  objects.push_back(Plaza(city));
  AddGameplay(city, objects);
  AddSpawners(objects);
}

}  // namespace citygen
