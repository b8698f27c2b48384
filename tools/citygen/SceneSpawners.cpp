#include "tools/citygen/SceneSpawners.h"

#include <stdexcept>
#include <string>

namespace citygen {
namespace {

// The map camera alone draws its markers (templates/MiniMap).
constexpr int kMiniMapLayer = 29;

Json& Named(Json& objects, const std::string& name) {
  for (Json& node : objects) {
    if (node.value("name", "") == name) return node;
  }
  throw std::runtime_error("citygen: no '" + name + "' to put a spawner on");
}

Json CarTemplates() {
  return Json::array(
      {"templates/cars/Saloon", "templates/cars/Hatchback", "templates/cars/Van", "templates/cars/Taxi"});
}

}  // namespace

// Limits sized so that the streets around the hero look busy while a frame
// of the whole population stays cheap: a dozen cars driving within 120 m,
// a few parked within 80 m, a dozen people within 50 m.
void AddSpawners(Json& objects) {
  Add(Named(objects, "TrafficSpawns"), "TrafficCarsGenerator",
      Json{{"templates", CarTemplates()},
           {"limit", 12},
           {"spawnDistance", 120},
           {"enableOnStart", true},
           {"maxSpeed", 40},
           {"accuracy", 1}});
  Add(Named(objects, "CarSpawns"), "EmptyCarsGenerator",
      Json{{"templates", CarTemplates()}, {"limit", 7}, {"spawnDistance", 80}, {"enableOnStart", true}});
  Add(Named(objects, "PeshehodMarks"), "Peshehodes",
      Json{{"chars_prefs", Json::array({"templates/Pedestrian"})}, {"limit", 12}, {"dist", 50}});

  // The spawner that walks the whole road graph, kept switched off: the
  // lane spawner above places the city's traffic.
  Json roadGraph = Node("CarGenerator", engine::Vector3(0.0f));
  roadGraph["active"] = false;
  objects.push_back(
      Add(roadGraph, "CarGenerator", Json{{"cars", CarTemplates()}, {"limit", 7}, {"spawnDistance", 100}}));

  Json census = Node("Traffic", engine::Vector3(0.0f));
  objects.push_back(Add(census, "TrafficCensus"));

  for (Json& component : Named(objects, "Main Camera")["components"]) {
    if (component["type"] == "Camera") component["fields"]["cullingMask"] = ~(1 << kMiniMapLayer);
  }
  objects.push_back(Instance("templates/MiniMap", "MiniMap", engine::Vector3(0.0f)));
  objects.push_back(Instance("templates/MiniMapHud", "MiniMapHud", engine::Vector3(0.0f)));
}

}  // namespace citygen
