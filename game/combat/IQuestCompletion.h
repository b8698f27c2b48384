#pragma once

namespace game {

// The quest object a flammable quest target reports to once it burns. The
// quest's own base class implements it; until then no object does and a
// burning target simply burns down.
class IQuestCompletion {
public:
  virtual ~IQuestCompletion() = default;
  virtual void Completed(bool success) = 0;
};

}  // namespace game
