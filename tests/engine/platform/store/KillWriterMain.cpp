// The writer scripts/killtest kills:
//   store_killwriter write FILE ROUND        writes until killed, printing
//                                            each acknowledged write's number
//   store_killwriter check FILE ROUND LAST   reopens FILE and prints
//                                            "acknowledged N lost N torn N"
// check exits 1 when anything acknowledged was lost, a batch is torn or the
// store reopened with an error.

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "tests/engine/platform/store/KillWriter.h"

namespace {

bool ParseInt(std::string_view text, int& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

int Usage() {
  std::fprintf(stderr, "usage: store_killwriter write FILE ROUND | check FILE ROUND LAST\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return Usage();
  const std::string_view mode = argv[1];
  const std::filesystem::path file = argv[2];
  int round = 0;
  if (!ParseInt(argv[3], round) || round < 0) return Usage();
  if (mode == "write" && argc == 4) {
    storetest::WriteUntilKilled(file, round, [](int i) {
      // Unbuffered: an acknowledgement must be out before the next write.
      const std::string line = std::to_string(i) + "\n";
      if (write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) _exit(4);
    });
  }
  int last = -1;
  if (mode != "check" || argc != 5 || !ParseInt(argv[4], last) || last < -1) return Usage();
  int errors = 0;
  const int sink = engine::Log::AddSink(
      [&](const engine::LogLine& line) { errors += line.level == engine::LogLevel::Error ? 1 : 0; });
  std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::OpenFile(file);
  engine::Log::RemoveSink(sink);
  if (!store) return 1;
  const storetest::RoundCheck check = storetest::CheckRound(*store, round, last);
  std::printf("acknowledged %d lost %d torn %d\n", check.acknowledged, check.lost, check.torn);
  if (!check.firstProblem.empty()) std::fprintf(stderr, "round %d: %s\n", round, check.firstProblem.c_str());
  if (errors > 0) std::fprintf(stderr, "round %d: the store reopened with %d error line(s)\n", round, errors);
  return check.lost == 0 && check.torn == 0 && errors == 0 ? 0 : 1;
}
