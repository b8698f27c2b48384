/*
 * Gives the listed body panels one colour, in Awake and on each later SetColor. The chosen colour
 * is kept in `color`.
 */
#include "game/world/CarPaint.h"

#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void CarPaint::Fields(engine::FieldVisitor& v) {
  v("color", color);
  v("panels", panels);
  v("palette", palette);
  v("randomOnStart", randomOnStart);
}

void CarPaint::Awake() {
  if (randomOnStart && !palette.empty()) {
    // Replaces the preset colour; with an empty palette the preset one stays.
    color = palette[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(palette.size())))];
  }
  SetColor(color);
}

void CarPaint::SetColor(const engine::Color& paint) {
  color = paint;
  for (const auto& panel : panels) {
    // Panels that no longer exist are skipped.
    if (engine::MeshRenderer* renderer = panel.Get()) renderer->material.color = paint;
  }
}

}  // namespace game
