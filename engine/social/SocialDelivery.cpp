#include "engine/social/SocialDelivery.h"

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
  // By index, without a copy: a completion may end a client (installing
  // another), and a client skipped that way delivers in the next frame.
  const std::vector<SocialClient*>& clients = Clients();
  for (std::size_t i = 0; i < clients.size(); ++i) clients[i]->Deliver();
}

void SocialDelivery::Track(SocialClient& client) { Clients().push_back(&client); }

void SocialDelivery::Untrack(SocialClient& client) { std::erase(Clients(), &client); }

}  // namespace engine
