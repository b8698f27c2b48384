#pragma once

namespace game {

// Console: "car nearest", "car enter", "car exit", "car right",
// "car damage N", "car spawn TEMPLATE X Y Z" and "tp X Y Z".
void RegisterCarCommands();

}  // namespace game
