/*
 * Makes the population and mini-map components known to the engine by name and adds a console
 * command that reports on traffic. The command finds the scene's census, has it take a fresh
 * sample and returns its text, so all the counting stays in the census itself.
 */
#include "game/world/PopulationRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "game/world/CarGenerator.h"
#include "game/world/EmptyCarsGenerator.h"
#include "game/world/Generator.h"
#include "game/world/IndicateObjOnMap.h"
#include "game/world/MarkObjOnMiniMap.h"
#include "game/world/MiniMap.h"
#include "game/world/MiniMapMark.h"
#include "game/world/PedestrianFear.h"
#include "game/world/PedestrianLook.h"
#include "game/world/Peshehod_mark.h"
#include "game/world/Peshehodes.h"
#include "game/world/PlayerPosMarker.h"
#include "game/world/StayOnSidewalk.h"
#include "game/world/TrafficCarsGenerator.h"
#include "game/world/TrafficCensus.h"
#include "game/world/screenShoote.h"

namespace game {
namespace {

std::string Traffic(const engine::ConsoleArgs& args) {
  args.Expect(0, "traffic");
  // Looked up on every call, so no pointer outlives a scene change. A scene without a census ends
  // in a console error, not in an empty report.
  TrafficCensus* census = engine::FindObjectOfType<TrafficCensus>();
  if (census == nullptr) throw engine::ConsoleError("no traffic census in this scene");
  // Counted now, not as of the last half-second sample; the spells of
  // standing and of being off the road go on from the last sample.
  census->Sample(0.0f);
  // The census's own timer was not touched, so its next regular sample still adds the whole time
  // since the last regular one, and asking often does not stretch the spells.
  return census->Describe();
}

}  // namespace

void RegisterPopulation() {
  using engine::ComponentRegistry;
  // The string is the key a type is registered under, here spelled exactly as its class name,
  // lower case included. Renaming a class leaves its key as it was unless the string is changed
  // too.
  ComponentRegistry::Register<Generator>("Generator");
  ComponentRegistry::Register<EmptyCarsGenerator>("EmptyCarsGenerator");
  ComponentRegistry::Register<TrafficCarsGenerator>("TrafficCarsGenerator");
  ComponentRegistry::Register<CarGenerator>("CarGenerator");
  ComponentRegistry::Register<Peshehodes>("Peshehodes");
  ComponentRegistry::Register<Peshehod_mark>("Peshehod_mark");
  ComponentRegistry::Register<PedestrianLook>("PedestrianLook");
  ComponentRegistry::Register<PedestrianFear>("PedestrianFear");
  ComponentRegistry::Register<StayOnSidewalk>("StayOnSidewalk");
  ComponentRegistry::Register<TrafficCensus>("TrafficCensus");
  ComponentRegistry::Register<MiniMap>("MiniMap");
  ComponentRegistry::Register<MiniMapMark>("MiniMapMark");
  ComponentRegistry::Register<IndicateObjOnMap>("IndicateObjOnMap");
  ComponentRegistry::Register<MarkObjOnMiniMap>("MarkObjOnMiniMap");
  ComponentRegistry::Register<PlayerPosMarker>("PlayerPosMarker");
  ComponentRegistry::Register<screenShoote>("screenShoote");
  engine::Console::Register("traffic", "traffic: cars driving, parked, stuck, off the road graph; pedestrians",
                            Traffic);
}

}  // namespace game
