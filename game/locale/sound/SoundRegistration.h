#pragma once

namespace game {

// MSound, MMusic, SoundPlayer, SoundSettings and MusicGenerator by name.
void RegisterSoundComponents();

// sound volume [V], music volume [V], sound play CLIP, audio stats.
void RegisterSoundCommands();

}  // namespace game
