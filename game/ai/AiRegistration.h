#pragma once

namespace game {

// Registers the fighters' and the protected person's brains ("AIChar",
// "AttakeOnPlayer", "AICharacterControl", "AttackControllAI",
// "RootMotionCharController", "FootGround", "AIPresidentController"), the
// health bars ("Healthbar", "HealthbarA", "Healthbars") and the console
// commands `fight` and `ai`.
void RegisterAi();

}  // namespace game
