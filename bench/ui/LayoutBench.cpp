#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

constexpr int kWidgets = 500;

// A screen of 500 widgets as the game builds them: 50 list rows under a
// vertical group, each a panel with an icon, a label and a badge below it
// and a nested group of six more images.
struct Screen {
  engine::Runtime runtime;
  Screen() {
    engine::Log::SetEchoToStderr(false);
    runtime.scenes().CreateEmptyScene("Bench");
    engine::GameObject* root = engine::GameObject::Create("Canvas");
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>();
    engine::GameObject* list = Child("List", *root, engine::Vector2(0.0f), engine::Vector2(1.0f));
    auto* column = list->AddComponent<engine::VerticalLayoutGroup>();
    column->controlChildWidth = true;
    column->spacing = 4.0f;
    int made = 2;
    for (int row = 0; made < kWidgets; ++row) {
      engine::GameObject* panel =
          Child("Row" + std::to_string(row), *list, engine::Vector2(0.5f), engine::Vector2(0.5f));
      panel->AddComponent<engine::Image>();
      engine::GameObject* icon = Child("Icon", *panel, engine::Vector2(0.0f, 0.5f), engine::Vector2(0.0f, 0.5f));
      icon->AddComponent<engine::Image>();
      engine::GameObject* label = Child("Label", *panel, engine::Vector2(0.0f), engine::Vector2(1.0f));
      label->AddComponent<engine::Text>()->SetText("<color=red>Row</color> " + std::to_string(row));
      engine::GameObject* strip = Child("Strip", *panel, engine::Vector2(0.5f), engine::Vector2(0.5f));
      strip->AddComponent<engine::HorizontalLayoutGroup>()->spacing = 2.0f;
      made += 4;
      for (int i = 0; i < 6 && made < kWidgets; ++i, ++made) {
        Child("Cell", *strip, engine::Vector2(0.5f), engine::Vector2(0.5f))->AddComponent<engine::Image>();
      }
    }
    runtime.System<engine::UiSystem>().Layout();
  }
  static engine::GameObject* Child(const std::string& name, engine::GameObject& parent, engine::Vector2 min,
                                   engine::Vector2 max) {
    engine::GameObject* go = engine::GameObject::Create(name, &parent.transform());
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->anchorMin = min;
    rect->anchorMax = max;
    rect->sizeDelta = engine::Vector2(60.0f, 40.0f);
    return go;
  }
};

void BM_LayoutFrame500Widgets(benchmark::State& state) {
  Screen screen;
  engine::UiSystem& ui = screen.runtime.System<engine::UiSystem>();
  for (auto _ : state) {
    ui.Layout();
    benchmark::DoNotOptimize(ui.drawItems().data());
  }
  state.counters["items"] = static_cast<double>(ui.drawItems().size());
}
BENCHMARK(BM_LayoutFrame500Widgets);

// A crowd's health bars: 200 small world canvases, a frame and a fill
// each, none of them changed since the last frame (the common case in a
// fight: each bar lights up only when its character is hit).
void BM_LayoutFrame200UnchangedBars(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  engine::Runtime runtime;
  runtime.scenes().CreateEmptyScene("Bench");
  for (int i = 0; i < 200; ++i) {
    engine::GameObject* bar = engine::GameObject::Create("Bar");
    bar->AddComponent<engine::Canvas>()->renderMode = engine::Canvas::RenderMode::WorldSpace;
    bar->AddComponent<engine::RectTransform>()->sizeDelta = engine::Vector2(0.8f, 0.1f);
    bar->transform().SetPosition(engine::Vector3(static_cast<float>(i), 2.2f, 0.0f));
    for (const char* part : {"Frame", "Fill"}) {
      Screen::Child(part, *bar, engine::Vector2(0.0f), engine::Vector2(1.0f))->AddComponent<engine::Image>();
    }
  }
  engine::UiSystem& ui = runtime.System<engine::UiSystem>();
  ui.Layout();
  for (auto _ : state) {
    ui.Layout();
    benchmark::DoNotOptimize(ui.drawItems().data());
  }
  state.counters["items"] = static_cast<double>(ui.drawItems().size());
}
BENCHMARK(BM_LayoutFrame200UnchangedBars);

// Lower bound: the rectangle arithmetic alone for 500 widgets held in a
// flat array, with no hierarchy to walk and no components to find.
void BM_LowerBoundRectMath500(benchmark::State& state) {
  std::vector<engine::RectFrame> frames(kWidgets);
  const engine::RectFrame parent{{0.0f, 0.0f, 1920.0f, 1080.0f}, engine::Vector2(1.0f)};
  const engine::Vector2 anchorMin(0.1f), anchorMax(0.9f), offsetMin(-5.0f), offsetMax(5.0f), pivot(0.5f);
  const engine::Vector2 own(1.0f);
  for (auto _ : state) {
    for (engine::RectFrame& f : frames) {
      engine::Vector2 lo = parent.rect.position() + parent.rect.size() * anchorMin + offsetMin * parent.scale;
      engine::Vector2 hi = parent.rect.position() + parent.rect.size() * anchorMax + offsetMax * parent.scale;
      const engine::Vector2 p = lo + (hi - lo) * pivot;
      lo = p + (lo - p) * own;
      hi = p + (hi - p) * own;
      f = {{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, parent.scale * own};
      benchmark::DoNotOptimize(f);
    }
  }
}
BENCHMARK(BM_LowerBoundRectMath500);

}  // namespace
