#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

// Watches the city's cars twice a second: which drive, which stand parked,
// which are stuck (driven by the AI but standing for `stuckAfter` seconds)
// and which left the road graph (farther than `offGraphDistance` from every
// lane for `offGraphAfter` seconds). Its counts are what the `traffic`
// console command prints; the longest spells let tests and soak runs tell
// flowing traffic from a jam.
class TrafficCensus final : public engine::Component {
public:
  static constexpr float kSampleInterval = 0.5f;
  static constexpr float kStandingSpeed = 0.5f;  // m/s

  float stuckAfter = 20.0f;
  float offGraphAfter = 3.0f;
  float offGraphDistance = 7.0f;

  struct Counts {
    int driving = 0;
    int parked = 0;
    int stuck = 0;
    int offGraph = 0;
    int pedestrians = 0;
  };

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  // Samples now (also what every half second does).
  void Sample(float elapsed);
  const Counts& counts() const { return counts_; }
  // The longest an AI car stood, and the longest one was off the graph,
  // since the census began.
  float longestStanding() const { return longestStanding_; }
  float longestOffGraph() const { return longestOffGraph_; }
  // Metres from the point to the nearest lane of the road graph.
  float DistanceToGraph(const engine::Vector3& point) const;
  std::string Describe() const;

private:
  struct Watched {
    engine::Ref<engine::GameObject> car;
    float standing = 0.0f;
    float offGraph = 0.0f;
    bool seen = false;
  };
  struct Lane {
    engine::Vector3 from;
    engine::Vector3 to;
  };
  Watched& Watch(engine::GameObject& car);

  std::vector<Lane> lanes_;
  std::vector<Watched> watched_;
  Counts counts_;
  float sinceSample_ = 0.0f;
  float longestStanding_ = 0.0f;
  float longestOffGraph_ = 0.0f;
};

}  // namespace game
