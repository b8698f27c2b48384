#include "engine/social/SocialDelivery.h"

#include <algorithm>
#include <vector>

#include "engine/social/SocialClient.h"

namespace engine {
namespace {

std::vector<SocialClient*>& Clients() {
  static std::vector<SocialClient*> clients;
  return clients;
}

}  // namespace

void SocialDelivery::OnFrameStart() {
  // A completion may install another client, which ends this one: walk a
  // copy and skip whoever went meanwhile.
  const std::vector<SocialClient*> clients = Clients();
  for (SocialClient* client : clients) {
    const auto& live = Clients();
    if (std::find(live.begin(), live.end(), client) != live.end()) client->Deliver();
  }
}

void SocialDelivery::Track(SocialClient& client) { Clients().push_back(&client); }

void SocialDelivery::Untrack(SocialClient& client) { std::erase(Clients(), &client); }

}  // namespace engine
