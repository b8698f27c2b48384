#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/platform/InputRecording.h"
#include "engine/platform/KeyValueStore.h"

namespace app {

// What a replay compares at its checkpoints: where every root object with
// a Rigidbody stands (characters and cars are such roots), bit for bit,
// and every value in the save store.
engine::WorldChecksum ComputeWorldChecksum(engine::Runtime& runtime, engine::KeyValueStore& store);

// The store's contents for a recording's header, and back into a store.
std::vector<std::pair<std::string, engine::ReplayHeader::StoredValue>> ListStore(engine::KeyValueStore& store);
bool FillStore(engine::KeyValueStore& store, const engine::ReplayHeader& header);

}  // namespace app
