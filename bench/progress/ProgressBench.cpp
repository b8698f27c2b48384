// Loading a 200-row achievement table beside parsing the same text with
// pugixml alone (the floor), and a localized lookup beside a bare hash-map
// find on the same dictionary.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/KeyValueStore.h"
#include "game/locale/XLocalization.h"
#include "game/progress/AchievementsManager.h"

namespace {

namespace fs = std::filesystem;

// Builds the XML in memory with rows that alternate between two shapes: even rows are MANUAL with
// two explicit levels, odd rows are FUNCTION with coefficients, so one table holds both kinds.
// Values vary with the index: row 7 has id a7, maxProgress 17 and rewardedXP 700.
std::string Table200() {
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ArrayOfAchievement>\n";
  for (int i = 0; i < 200; ++i) {
    const std::string n = std::to_string(i);
    xml += "  <Achievement>\n    <id>a" + n + "</id>\n    <name>ach_" + n + "_name</name>\n    <description>ach_" + n +
           "_desc</description>\n    <maxProgress>" + std::to_string(10 + i) + "</maxProgress>\n    <rewardedXP>" +
           std::to_string(100 * i) + "</rewardedXP>\n    <rewardedGold>50</rewardedGold>\n";
    if (i % 2 == 0) {
      xml +=
          "    <repeated>true</repeated>\n    <calculatingMethod>MANUAL</calculatingMethod>\n    <achLevels>\n"
          "      <AchievementLevel><progress>5</progress><gold>10</gold><xp>20</xp></AchievementLevel>\n"
          "      <AchievementLevel><progress>15</progress><gold>20</gold><xp>40</xp></AchievementLevel>\n"
          "    </achLevels>\n";
    } else {
      xml +=
          "    <repeated>true</repeated>\n    <calculatingMethod>FUNCTION</calculatingMethod>\n"
          "    <progressAMod>2</progressAMod><progressBMod>3</progressBMod><goldBMod>10</goldBMod>\n";
    }
    xml += "  </Achievement>\n";
  }
  return xml + "</ArrayOfAchievement>\n";
}

// A temporary content root that lives as long as the object. Benchmarks must keep it in scope
// while they load, since the destructor deletes the whole directory.
struct ContentDir {
  fs::path root;
  std::string text = Table200();
  ContentDir() {
    std::string pattern = (fs::temp_directory_path() / "herocity-bench-XXXXXX").string();
    // mkdtemp replaces the X characters in place, which needs a writable buffer, and root is taken
    // from the pattern only afterwards.
    if (!mkdtemp(pattern.data())) std::abort();
    root = pattern;
    fs::create_directories(root / "xml");
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything reads it.
    std::ofstream(root / "xml" / "ach.xml") << text;
    std::ofstream(root / "xml" / "levels.xml") << "<PlayerLevelsInfo/>";
  }
  ~ContentDir() { fs::remove_all(root); }
};

void BM_LoadAchievements200(benchmark::State& state) {
  ContentDir content;
  engine::Resources::SetRoot(content.root);
  engine::KeyValueStore::OpenInMemory();
  for (auto _ : state) {
    game::AchievementsManager::LoadAchievements();
    benchmark::DoNotOptimize(game::AchievementsManager::achs.data());
  }
  // Checked after all the repeated loads, so it catches a failed load and also one that appended
  // rows instead of replacing them.
  if (game::AchievementsManager::achs.size() != 200) state.SkipWithError("table not loaded");
}
BENCHMARK(BM_LoadAchievements200);

// The floor: reading the file and building pugixml's tree, no fields read.
void BM_PugixmlParse200(benchmark::State& state) {
  ContentDir content;
  engine::Resources::SetRoot(content.root);
  for (auto _ : state) {
    const std::optional<std::string> text = engine::Resources::LoadText("xml/ach");
    pugi::xml_document document;
    // load_buffer parses a private copy and leaves text unchanged. Text and document are both
    // rebuilt in each iteration, so the time includes reading the file and freeing the tree.
    document.load_buffer(text->data(), text->size());
    benchmark::DoNotOptimize(document.first_child());
  }
}
BENCHMARK(BM_PugixmlParse200);

// Shared by both lookup benchmarks so that they search the same dictionary. The localization state
// is static and outlives a benchmark, so it is reset before the language is chosen.
void LoadShippedTable() {
  engine::Resources::SetRoot(HEROCITY_CONTENT_DIR);
  game::XLocalization::Reset();
  game::XLocalization::langIndex = 1;
  game::XLocalization::SetLanguage("Russian");
}

void BM_XLocalizationGet(benchmark::State& state) {
  LoadShippedTable();
  for (auto _ : state) benchmark::DoNotOptimize(game::XLocalization::Get("ach_cars2_desc"));
}
BENCHMARK(BM_XLocalizationGet);

// The floor: the same find and copy of the text, straight on the map.
void BM_DictionaryFind(benchmark::State& state) {
  LoadShippedTable();
  const std::string_view key = "ach_cars2_desc";
  for (auto _ : state) {
    // Searching with a string_view builds no temporary std::string for the key.
    const auto it = game::XLocalization::dictionary.find(key);
    benchmark::DoNotOptimize(std::string(it->second));
  }
}
BENCHMARK(BM_DictionaryFind);

}  // namespace
