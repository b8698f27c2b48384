#pragma once

namespace game {

// Registers the statistics components: "Dostizhenia", "DetectMaxHeiPlayer",
// "AchivkaMaxH", "AchivkaPeopleKilled", "TravelonfootLable",
// "ShowPanelDostizhenia", "AchivkaAutoOff".
void RegisterStatistics();

}  // namespace game
