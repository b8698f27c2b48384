/*
 * Enters WebView in the component registry, under the name "WebView".
 */
#include "engine/platform/PlatformComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/platform/WebView.h"

namespace engine {

void RegisterPlatformComponents() { ComponentRegistry::Register<WebView>("WebView"); }

}  // namespace engine
