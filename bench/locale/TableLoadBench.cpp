// Loading the text table: 2,000 keys in nine languages (target: under 5 ms
// per load). The lower bound beside it reads the same file and only finds
// its line ends — what any loader must at least do.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/locale/XLocalization.h"

namespace {

constexpr int kKeys = 2000;

// A private content root holding a table of realistic cell lengths, with
// Cyrillic and CJK cells as in the shipped one.
class TableFixture {
public:
  TableFixture() {
    char dir[] = "/tmp/herocity-bench-loc-XXXXXX";
    root_ = mkdtemp(dir);
    std::filesystem::create_directories(root_ / "localization");
    std::ofstream out(root_ / "localization" / "loc.txt", std::ios::binary);
    out << "key|English|Russian|Spanish|Chinese|German|French|Portuguese|Italian|Japanese\n";
    for (int i = 0; i < kKeys; ++i) {
      const std::string n = std::to_string(i);
      out << "key_" << n << "|Quest number " << n << " completed|Задание номер " << n << " выполнено|Misión " << n
          << " cumplida|任务 " << n << " 完成|Auftrag " << n << " erledigt|Mission " << n << " accomplie|Missão " << n
          << " cumprida|Missione " << n << " compiuta|クエスト " << n << " 達成\n";
    }
    engine::Log::SetEchoToStderr(false);
    engine::Resources::SetRoot(root_);
  }
  ~TableFixture() { std::filesystem::remove_all(root_); }

private:
  std::filesystem::path root_;
};

void BM_LoadTable(benchmark::State& state) {
  TableFixture table;
  game::XLocalization::Reset();
  game::XLocalization::langIndex = 8;  // the last column: the longest walk per line
  for (auto _ : state) {
    game::XLocalization::localizationLoaded = false;
    game::XLocalization::Load();
    benchmark::DoNotOptimize(game::XLocalization::dictionary.size());
  }
  if (game::XLocalization::dictionary.size() != kKeys) state.SkipWithError("the table did not load whole");
  game::XLocalization::Reset();
}
BENCHMARK(BM_LoadTable)->Unit(benchmark::kMicrosecond);

void BM_LowerBound_ReadAndFindLines(benchmark::State& state) {
  TableFixture table;
  for (auto _ : state) {
    const std::optional<std::string> text = engine::Resources::LoadText("localization/loc");
    std::size_t lines = 0;
    for (const char* p = text->data();
         (p = static_cast<const char*>(std::memchr(p, '\n', text->data() + text->size() - p))); ++p) {
      ++lines;
    }
    benchmark::DoNotOptimize(lines);
  }
}
BENCHMARK(BM_LowerBound_ReadAndFindLines)->Unit(benchmark::kMicrosecond);

}  // namespace
