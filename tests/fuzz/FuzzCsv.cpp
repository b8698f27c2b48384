// A CSV table resource from outside, read both from text and as a resource.

#include "game/progress/CSVReader.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Setup();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto table = game::CSVReader::BuildTable(fuzz::AsText(data, size));
  const game::CSVReader reader(fuzz::WriteInput("table.csv", data, size));
  if (reader.data() != table) __builtin_trap();
  return 0;
}
