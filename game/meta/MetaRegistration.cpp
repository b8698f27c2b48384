/*
 * Binds the component types of the meta screens to the text names they are registered under, then
 * adds the console commands. It is one flat run of calls with no branches and no state of its own,
 * so a component belongs to the meta set only if it has a line here. Each name is spelled exactly
 * like its class. The compiler does not compare the two, so a mistyped name still builds and the
 * component is then registered under the wrong one.
 */
#include "game/meta/MetaRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "game/meta/AchivkaAutoOff.h"
#include "game/meta/DetectMaxHeiPlayer.h"
#include "game/meta/Energy.h"
#include "game/meta/MetaCommands.h"
#include "game/meta/ShowPanelDostizhenia.h"
#include "game/meta/StatBadge.h"
#include "game/meta/TravelonfootLable.h"
#include "game/meta/achievements/AchievementPanel.h"
#include "game/meta/achievements/AchievementsDebugPanel.h"
#include "game/meta/achievements/AchievementsUI.h"
#include "game/meta/achievements/ProfileWindow.h"
#include "game/meta/cards/CollectionItemButton.h"
#include "game/meta/cards/CollectionUI.h"
#include "game/meta/hud/Hud.h"
#include "game/meta/multiplayer/MultiplayerLeaderboard.h"
#include "game/meta/multiplayer/MultiplayerPanel.h"
#include "game/meta/profile/CharacterWindow.h"
#include "game/meta/profile/ParamsEdit.h"
#include "game/meta/profile/PlayerIndicators.h"
#include "game/meta/profile/Readouts.h"
#include "game/meta/shop/ShopBuyKnife.h"
#include "game/meta/shop/ShopItemButton.h"
#include "game/meta/shop/ShopListener.h"
#include "game/meta/shop/ShopUI.h"
#include "game/progress/Dostizhenia.h"

namespace game {

// A new meta component needs two edits here: the include of its header, because the template
// argument must be a complete type, and a Register line with its name. Renaming a class means
// changing the string as well, as the compiler only catches the type half of the line.
void RegisterMeta() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<DetectMaxHeiPlayer>("DetectMaxHeiPlayer");
  // Only the two concrete badges are listed. Their shared base StatBadge has a pure virtual
  // Statistic() and a protected constructor, so it can't be created by itself. Each badge brings
  // its own default threshold, 50 for this one and 10 for the next.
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
  ComponentRegistry::Register<TextCurExp>("TextCurExp");
  ComponentRegistry::Register<TextCurLevel>("TextCurLevel");
  ComponentRegistry::Register<TextCurMoney>("TextCurMoney");
  ComponentRegistry::Register<TextCurMaxHealth>("TextCurMaxHealth");
  ComponentRegistry::Register<TextCurMaxSpeed>("TextCurMaxSpeed");
  ComponentRegistry::Register<TextCurMaxStamina>("TextCurMaxStamina");
  ComponentRegistry::Register<TextCurMaxStrangth>("TextCurMaxStrangth");
  ComponentRegistry::Register<ImageCurExp>("ImageCurExp");
  ComponentRegistry::Register<LifeIndicator>("LifeIndicator");
  ComponentRegistry::Register<StaminaIndicator>("StaminaIndicator");
  ComponentRegistry::Register<ShowAddedExp>("ShowAddedExp");
  ComponentRegistry::Register<Balance>("Balance");
  ComponentRegistry::Register<CharacterWindow>("CharacterWindow");
  ComponentRegistry::Register<CollectionUI>("CollectionUI");
  ComponentRegistry::Register<CollectionItemButton>("CollectionItemButton");
  ComponentRegistry::Register<ShopUI>("ShopUI");
  ComponentRegistry::Register<ShopItemButton>("ShopItemButton");
  ComponentRegistry::Register<MultiplayerPanel>("MultiplayerPanel");
  ComponentRegistry::Register<MultiplayerLeaderboard>("MultiplayerLeaderboard");
  ComponentRegistry::Register<AchievementsUI>("AchievementsUI");
  ComponentRegistry::Register<ProfileWindow>("ProfileWindow");
  // ProfileWindow looks for this component on every row it makes from its template, and a row
  // without it is never filled in.
  ComponentRegistry::Register<AchievementPanel>("AchievementPanel");
  // Shows itself only beneath an AchievementsUI whose debug flag is set, so registering it does
  // not by itself put the panel on screen.
  ComponentRegistry::Register<AchievementsDebugPanel>("AchievementsDebugPanel");
  ComponentRegistry::Register<Hud>("Hud");
  // These are console commands, not components, so they go through their own function instead of
  // the registry.
  RegisterMetaCommands();
}

}  // namespace game
