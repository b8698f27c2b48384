#pragma once

namespace engine {

// Registers the UI components by name (Canvas, RectTransform, Image, Text,
// Button, Slider, Toggle, InputField, ScrollRect, the layout groups and
// TweenAnimation) for content files. Safe to call more than once.
void RegisterUiComponents();

}  // namespace engine
