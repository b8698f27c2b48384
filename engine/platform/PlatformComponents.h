#pragma once

namespace engine {

// WebView, by name, for content files.
void RegisterPlatformComponents();

}  // namespace engine
