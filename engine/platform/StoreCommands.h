#pragma once

namespace engine {

// kv get KEY (the stored value, or "none"), kv set KEY int|float|string
// VALUE, kv wipe — all on the process's KeyValueStore.
void RegisterStoreCommands();

}  // namespace engine
