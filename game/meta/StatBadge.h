#pragma once

#include "engine/core/Component.h"

namespace game {

// A badge image that is lit (fully opaque) once a statistic has passed its
// threshold and dimmed otherwise; read once, on the first frame.
class StatBadge : public engine::Component {
public:
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  float height = 0.0f;

protected:
  explicit StatBadge(float threshold) : height(threshold) {}
  virtual float Statistic() const = 0;
};

// Lit above `height` metres of record height.
class AchivkaMaxH : public StatBadge {
public:
  AchivkaMaxH() : StatBadge(50.0f) {}

protected:
  float Statistic() const override;
};

// Lit above `height` kills.
class AchivkaPeopleKilled : public StatBadge {
public:
  AchivkaPeopleKilled() : StatBadge(10.0f) {}

protected:
  float Statistic() const override;
};

}  // namespace game
