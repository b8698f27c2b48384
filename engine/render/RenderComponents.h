#pragma once

namespace engine {

// Registers the render module's components by name: "Camera",
// "MeshRenderer", "Terrain", "DirectionalLight", "RenderEnvironment",
// "ParticleEffect", "TextMesh". Call once at start (the app and tests).
void RegisterRenderComponents();

}  // namespace engine
