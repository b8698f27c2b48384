#pragma once

namespace engine {

// Registers "NavMeshAgent" and the console command `navmesh` (builds the
// active scene's navigation mesh again and reports its size). Once.
void RegisterNavComponents();

}  // namespace engine
