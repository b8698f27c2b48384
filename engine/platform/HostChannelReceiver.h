#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {

// A component that the host may call by method name, the way a phone host
// sends a message to a named scene object. Only the methods a receiver
// accepts here can be reached: a host text never names code to run.
class HostMessageReceiver : public Component {
public:
  // False when this receiver has no such method.
  virtual bool ReceiveHostMessage(std::string_view method, const std::string& text) = 0;
};

}  // namespace engine
