#include "game/meta/MetaCommands.h"

#include <string>

#include "engine/core/Console.h"
#include "game/meta/Energy.h"
#include "game/meta/multiplayer/LeaderboardRows.h"
#include "game/meta/multiplayer/Users.h"

namespace game {
namespace {

std::string EnergyLine(const Energy& energy) {
  return "energy " + std::to_string(energy.count()) + " / " + std::to_string(energy.maxEnergy);
}

std::string EnergyCommand(const engine::ConsoleArgs& a) {
  if (a.size() > 1) throw engine::ConsoleError("usage: energy [N]");
  Energy* energy = Energy::Instance();
  if (energy == nullptr) throw engine::ConsoleError("no energy counter in this scene");
  if (a.size() == 1) energy->ChangeEnergy(a.Int(0, "N"));
  return EnergyLine(*energy);
}

std::string BoardCommand(const engine::ConsoleArgs& a) {
  a.Expect(0, "board");
  std::string out;
  for (const Multiplayer::LeaderboardRow& row : Multiplayer::BuildLeaderboardRows(Multiplayer::Users::Instance())) {
    if (!out.empty()) out += '\n';
    out += row.nick + " | " + row.levels + " | " + row.score;
  }
  return out;
}

}  // namespace

void RegisterMetaCommands() {
  engine::Console::Register("energy", "[N]", EnergyCommand);
  engine::Console::Register("board", "", BoardCommand);
}

}  // namespace game
