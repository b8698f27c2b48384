#pragma once

namespace engine {

// Registers the animation components by name ("Animator") for content files.
void RegisterAnimComponents();

}  // namespace engine
