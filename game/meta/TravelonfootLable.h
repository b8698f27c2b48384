#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

// A label with one statistic: the distance on foot or by car, or with
// `maxHei` the record height. Read once, on the first frame.
class TravelonfootLable : public engine::Component {
public:
  bool byFoot = true;
  bool maxHei = false;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;

  // The label's text for the stored values.
  std::string Caption() const;
};

}  // namespace game
