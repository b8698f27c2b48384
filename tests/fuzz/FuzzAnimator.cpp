// An animator controller file from outside, with the clip libraries it
// names read from the game's content.

#include "engine/anim/AnimatorController.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Setup();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto controller = engine::AnimatorController::Parse("fuzz/controller", fuzz::AsText(data, size));
  if (!controller) return 0;
  // Every index the loader handed out must point into its tables.
  for (const engine::AnimatorLayer& layer : controller->layers) {
    for (const engine::AnimatorState& state : layer.states) (void)layer.StateIndex(state.name);
  }
  return 0;
}
