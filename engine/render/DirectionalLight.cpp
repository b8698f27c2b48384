/*
 * Keeps one list of enabled suns and one of enabled environments, and answers Active() from them.
 * OnEnable appends the component and OnDisable takes it out, so the front entry is the one enabled
 * earliest. Fields names each component's settings to a visitor.
 */
#include "engine/render/DirectionalLight.h"

#include <algorithm>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

// The enabled ones in the order they were enabled; the renderer asks every
// frame, so no scene walk.
template <class T>
std::vector<T*>& Enabled() {
  static std::vector<T*> list;
  return list;
}

// Skips components that are marked destroyed but still listed. The result is null when none is
// left, so callers must check it.
template <class T>
T* FirstLive() {
  for (T* t : Enabled<T>()) {
    if (!t->IsDestroyed()) return t;
  }
  return nullptr;
}

template <class T>
void Remove(T* t) {
  // Erases each occurrence of t and keeps the others in order; an absent t changes nothing.
  auto& list = Enabled<T>();
  list.erase(std::remove(list.begin(), list.end(), t), list.end());
}

}  // namespace

void DirectionalLight::Fields(FieldVisitor& v) {
  v("color", color);
  v("intensity", intensity);
  v("ambient", ambient);
  v("shadows", shadows);
  v("shadowDistance", shadowDistance);
  v("shadowStrength", shadowStrength);
}

void DirectionalLight::OnEnable() { Enabled<DirectionalLight>().push_back(this); }
void DirectionalLight::OnDisable() { Remove(this); }
DirectionalLight* DirectionalLight::Active() { return FirstLive<DirectionalLight>(); }

void RenderEnvironment::Fields(FieldVisitor& v) {
  v("skyTop", skyTop);
  v("skyHorizon", skyHorizon);
  v("groundBelow", groundBelow);
  v("fog", fog);
  v("fogColor", fogColor);
  v("fogDensity", fogDensity);
}

void RenderEnvironment::OnEnable() { Enabled<RenderEnvironment>().push_back(this); }
void RenderEnvironment::OnDisable() { Remove(this); }
RenderEnvironment* RenderEnvironment::Active() { return FirstLive<RenderEnvironment>(); }

}  // namespace engine
