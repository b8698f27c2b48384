#pragma once

namespace game {

// Registers the meta components: the statistics read-outs
// ("DetectMaxHeiPlayer", "AchivkaMaxH", "AchivkaPeopleKilled",
// "TravelonfootLable", "ShowPanelDostizhenia", "AchivkaAutoOff") and
// "Energy".
void RegisterMeta();

}  // namespace game
