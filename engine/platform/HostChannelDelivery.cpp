#include "engine/platform/HostChannelDelivery.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/HostChannelReceiver.h"

namespace engine {

void HostCallDelivery::OnFrameStart() {
  calls_.clear();
  HostChannel::Current().Poll(calls_);
  for (const HostCall& call : calls_) Deliver(call);
}

bool HostCallDelivery::Deliver(const HostCall& call) {
  // Names with "/" would be paths into the hierarchy; the host names objects only.
  GameObject* target = call.object.find('/') == std::string::npos ? GameObject::Find(call.object) : nullptr;
  if (target == nullptr) {
    Log::Warning("[Host] no object '" + call.object + "' for the call " + call.method + "; ignored");
    return false;
  }
  for (HostMessageReceiver* receiver : target->GetComponents<HostMessageReceiver>()) {
    if (receiver->IsDestroyed()) continue;
    bool handled = false;
    const bool ran = Runtime::Guarded(receiver, "ReceiveHostMessage",
                                      [&] { handled = receiver->ReceiveHostMessage(call.method, call.text); });
    // A method that threw was still the one called (its error is logged).
    if (handled || !ran) return true;
  }
  Log::Warning("[Host] '" + call.object + "' has no method '" + call.method + "'; ignored");
  return false;
}

}  // namespace engine
