/*
 * Makes the agent component and a console command that rebuilds the mesh available by name.
 */
#include "engine/nav/NavRegistration.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSystem.h"

namespace engine {
namespace {

std::string RebuildNavMesh(const ConsoleArgs& args) {
  args.Expect(0, "navmesh");
  NavMeshSystem& nav = Runtime::Current().System<NavMeshSystem>();
  nav.Rebuild();
  // Current returns the mesh just built, except in a scene without roots, where built() is still
  // false and it builds a second time.
  return "navmesh " + std::to_string(nav.Current().polygonCount()) + " polygons";
}

}  // namespace

void RegisterNavComponents() {
  static bool done = false;
  if (done) return;
  done = true;
  ComponentRegistry::Register<NavMeshAgent>("NavMeshAgent");
  Console::Register("navmesh", "", RebuildNavMesh);
}

}  // namespace engine
