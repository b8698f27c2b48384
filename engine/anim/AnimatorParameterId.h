#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

class Animator;

// A parameter name for a caller that sets it every step: the animator looks
// the name up once per controller and keeps the index here, so one id
// serves every animator that runs the same controller. The name must
// outlive the id (a string literal).
class AnimatorParameterId {
public:
  explicit constexpr AnimatorParameterId(std::string_view name) : name_(name) {}
  std::string_view name() const { return name_; }

private:
  friend class Animator;
  std::string_view name_;
  std::uint64_t controllerSerial_ = 0;  // no controller has serial 0
  int index_ = -1;
};

}  // namespace engine
