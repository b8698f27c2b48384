#include "game/meta/MetaRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "game/meta/AchivkaAutoOff.h"
#include "game/meta/DetectMaxHeiPlayer.h"
#include "game/meta/Energy.h"
#include "game/meta/MetaCommands.h"
#include "game/meta/shop/ShopBuyKnife.h"
#include "game/meta/profile/ParamsEdit.h"
#include "game/meta/shop/ShopListener.h"
#include "game/progress/Dostizhenia.h"
#include "game/meta/ShowPanelDostizhenia.h"
#include "game/meta/StatBadge.h"
#include "game/meta/TravelonfootLable.h"

namespace game {

void RegisterMeta() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<DetectMaxHeiPlayer>("DetectMaxHeiPlayer");
  ComponentRegistry::Register<AchivkaMaxH>("AchivkaMaxH");
  ComponentRegistry::Register<AchivkaPeopleKilled>("AchivkaPeopleKilled");
  ComponentRegistry::Register<TravelonfootLable>("TravelonfootLable");
  ComponentRegistry::Register<ShowPanelDostizhenia>("ShowPanelDostizhenia");
  ComponentRegistry::Register<AchivkaAutoOff>("AchivkaAutoOff");
  ComponentRegistry::Register<Energy>("Energy");
  ComponentRegistry::Register<ShopListener>("ShopListener");
  ComponentRegistry::Register<ParamsEditHealth>("ParamsEditHealth");
  ComponentRegistry::Register<ParamsEditSpeed>("ParamsEditSpeed");
  ComponentRegistry::Register<ParamsEditStamina>("ParamsEditStamina");
  ComponentRegistry::Register<ParamsEditStrangth>("ParamsEditStrangth");
  ComponentRegistry::Register<TextCurExpPoints>("TextCurExpPoints");
  ComponentRegistry::Register<ShopBuyKnife>("ShopBuyKnife");
  RegisterMetaCommands();
}

}  // namespace game
