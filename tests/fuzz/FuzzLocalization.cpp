// The localization table from outside, read in each column the game knows.

#include "game/locale/XLocalization.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Setup();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  game::XLocalization::Reset();
  game::XLocalization::filePath = fuzz::WriteInput("loc.txt", data, size);
  for (const int column : {0, 1, 5}) {
    game::XLocalization::langIndex = column;
    game::XLocalization::SetLanguage("Fuzz");
    (void)game::XLocalization::Get("ach_story_name");
  }
  return 0;
}
