// The XML data files from outside: the bytes read as the achievement list
// and as the level curve (element-per-field form), loaded into the
// achievements manager and used, and read in the attribute form.

#include "engine/platform/KeyValueStore.h"
#include "game/progress/AchievementsManager.h"
#include "game/progress/DataFileError.h"
#include "game/progress/XmlInfo.h"
#include "game/progress/XmlParse.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// Reads every attribute of every element in each of the attribute forms.
class EveryAttribute : public game::XmlInfo {
public:
  explicit EveryAttribute(std::string_view asset) { LoadAsset(asset); }
  void Parse(pugi::xml_node xml) override {
    for (const pugi::xpath_node& found : xml.select_nodes("descendant-or-self::*")) {
      for (const pugi::xml_attribute attr : found.node().attributes()) Try(attr);
    }
  }

private:
  static void Try(pugi::xml_attribute attr) {
    const auto each = [&](auto&& read) {
      try {
        read();
      } catch (const game::DataFileError&) {
      }
    };
    each([&] { (void)ParseInt(attr); });
    each([&] { (void)ParseString(attr); });
    each([&] { (void)ParseFloat(attr); });
    each([&] { (void)ParseBool(attr); });
    each([&] { (void)ParseVector2(attr); });
    each([&] { (void)ParseVector3(attr); });
    each([&] { (void)ParseRect(attr); });
    each([&] { (void)ParseListInt(attr); });
  }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Setup();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::WriteInput("data.xml", data, size);
  engine::KeyValueStore::OpenInMemory();
  game::AchievementsManager::Unload();
  game::AchievementsManager::achXmlPath = path;
  game::AchievementsManager::levelsXmlPath = path;
  try {
    game::AchievementsManager::LoadAchievements();
    for (game::Achievement& ach : game::AchievementsManager::achs) {
      (void)ach.Description();
      game::AchievementsManager::AddProgress(ach.id, 3);
      (void)ach.ClaimReward();
      (void)ach.RewardedGold();
      (void)ach.RewardedXP();
    }
    game::AchievementsManager::AddXP(1000);
  } catch (const game::DataFileError&) {
  }
  try {
    EveryAttribute attributes(path);
  } catch (const game::DataFileError&) {
  }
  return 0;
}
