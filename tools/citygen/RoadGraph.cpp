/*
 * Turns the street grid into a directed graph of lane points in two passes. The first walks the
 * junctions and headings, chains five points along each lane piece and records the lane's two ends
 * by junction; the second joins arriving lanes to leaving ones from those records. Points refer to
 * each other by index into city.wayPoints, so the vector may grow but its entries must keep their
 * places.
 */
#include "tools/citygen/RoadGraph.h"

#include <array>
#include <cmath>

#include "tools/citygen/CityLayout.h"

namespace citygen {
namespace {

constexpr int kSteps = 4;  // 56 m of lane in 14 m steps
constexpr float kRadToDeg = 57.2957795f;

// Headings: north (+z), east (+x), south, west.
constexpr std::array<engine::Vector2, 4> kHeading{{{0, 1}, {1, 0}, {0, -1}, {-1, 0}}};

// A Vector2 here holds world x and z, so north (0, 1) gives (1, 0), which is east.
engine::Vector2 RightOf(const engine::Vector2& d) { return {d.y, -d.x}; }
float YawOf(const engine::Vector2& d) { return std::atan2(d.x, d.y) * kRadToDeg; }
int Opposite(int heading) { return (heading + 2) % 4; }

int RoadAt(const CityLayout& city, float x, float z) {
  // The first match wins: a lane's end points lie on the border between junction and road piece,
  // so the order of city.roads can decide which one they get.
  for (std::size_t i = 0; i < city.roads.size(); ++i) {
    if (city.roads[i].rect.Contains(x, z, 0.01f)) return static_cast<int>(i);
  }
  return -1;
}

int AddPoint(CityLayout& city, const engine::Vector2& at, const engine::Vector2& heading) {
  WayPoint p;
  p.position = {at.x, kMarkerLift, at.y};
  p.yaw = YawOf(heading);
  p.road = RoadAt(city, at.x, at.y);
  city.wayPoints.push_back(p);
  return static_cast<int>(city.wayPoints.size()) - 1;
}

void Link(CityLayout& city, int from, int to) { city.wayPoints[static_cast<std::size_t>(from)].next.push_back(to); }

}  // namespace

void BuildRoadGraph(CityLayout& city) {
  constexpr int n = kBlocks + 1;
  // Per junction and heading: the lane point arriving at it, and leaving it.
  std::array<std::array<std::array<int, 4>, n>, n> arriving, leaving;
  // -1 stays for lanes that would lead off the grid; the second pass skips those.
  for (auto& row : arriving)
    for (auto& j : row) j.fill(-1);
  for (auto& row : leaving)
    for (auto& j : row) j.fill(-1);
  const float half = kRoadWidth / 2.0f;
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      for (int h = 0; h < 4; ++h) {
        const int ti = i + static_cast<int>(kHeading[h].x), tj = j + static_cast<int>(kHeading[h].y);
        if (ti < 0 || tj < 0 || ti >= n || tj >= n) continue;
        const engine::Vector2 centre(city.streets[i], city.streets[j]);
        const engine::Vector2 lane = centre + RightOf(kHeading[h]) * kLaneOffset;
        int previous = -1;
        for (int s = 0; s <= kSteps; ++s) {
          const float along = half + static_cast<float>(s) * (kPitch - kRoadWidth) / kSteps;
          const int p = AddPoint(city, lane + kHeading[h] * along, kHeading[h]);
          if (s == kSteps / 2) city.wayPoints[static_cast<std::size_t>(p)].trafficSpawn = true;
          if (previous >= 0) Link(city, previous, p);
          if (s == 0) leaving[i][j][h] = p;
          if (s == kSteps) arriving[ti][tj][h] = p;
          previous = p;
        }
      }
    }
  }
  // Must wait for the whole first pass, since a junction's arriving lanes are entered while its
  // neighbours are handled.
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      for (int in = 0; in < 4; ++in) {
        const int from = arriving[i][j][in];
        if (from < 0) continue;
        for (int out = 0; out < 4; ++out) {
          const int to = leaving[i][j][out];
          if (to < 0 || out == Opposite(in)) continue;
          if (out == in) {
            Link(city, from, to);
            continue;
          }
          // The middle of the quarter curve whose corner is where the two
          // lanes' lines cross.
          const engine::Vector3 a3 = city.wayPoints[static_cast<std::size_t>(from)].position;
          const engine::Vector3 b3 = city.wayPoints[static_cast<std::size_t>(to)].position;
          const engine::Vector2 a(a3.x, a3.z), b(b3.x, b3.z);
          // Projecting b - a onto the incoming heading finds the corner. If half were 8 and
          // kLaneOffset 2, turning from north to east at (0, 0) gives a (2, -8), b (8, -2), corner
          // (2, -2) and mid (3.5, -3.5).
          const engine::Vector2 corner = a + kHeading[in] * glm::dot(b - a, kHeading[in]);
          const int mid = AddPoint(city, 0.25f * a + 0.5f * corner + 0.25f * b, glm::normalize(b - a));
          Link(city, from, mid);
          Link(city, mid, to);
        }
      }
    }
  }
}

}  // namespace citygen
