/*
 * Ties each render component class to the name it is registered under.
 */
#include "engine/render/RenderComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Terrain.h"
#include "engine/render/TextMesh.h"

namespace engine {

void RegisterRenderComponents() {
  // The string is given separately from the class, so renaming a class leaves its registered name
  // as it was; changing the string changes the key.
  ComponentRegistry::Register<Camera>("Camera");
  ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
  ComponentRegistry::Register<Terrain>("Terrain");
  ComponentRegistry::Register<DirectionalLight>("DirectionalLight");
  ComponentRegistry::Register<RenderEnvironment>("RenderEnvironment");
  ComponentRegistry::Register<ParticleEffect>("ParticleEffect");
  ComponentRegistry::Register<TextMesh>("TextMesh");
}

}  // namespace engine
