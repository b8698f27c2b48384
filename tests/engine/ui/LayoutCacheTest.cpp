// A canvas whose layout inputs did not change reuses its last items; every
// kind of change, made directly after a clean frame, is still laid out.

#include <functional>
#include <vector>

#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Image;
using engine::RectTransform;
using engine::Vector2;

struct Widgets {
  engine::Canvas* canvas = nullptr;
  RectTransform* panel = nullptr;
  RectTransform* icon = nullptr;
};

struct ChangeCase {
  const char* what;
  std::function<void(Widgets&)> change;
};

class LayoutCache : public uitest::UiTest, public ::testing::WithParamInterface<ChangeCase> {
protected:
  Widgets MakeWidgets() {
    Widgets w;
    w.canvas = MakeCanvas("Canvas", 0);
    w.panel =
        MakeRect("Panel", w.canvas->gameObject(), Vector2(0.5f), Vector2(0.5f), Vector2(0.0f), Vector2(200.0f, 100.0f));
    w.panel->gameObject().AddComponent<Image>();
    w.icon = MakeRect("Icon", w.panel->gameObject(), Vector2(0.0f), Vector2(0.0f), Vector2(10.0f), Vector2(20.0f));
    w.icon->gameObject().AddComponent<Image>();
    return w;
  }
  // Every enabled image under the canvas, each drawn where a fresh
  // computation from the canvas down puts it and in its current colour.
  void ExpectItemsMatchTheWidgets(const Widgets& w) {
    std::vector<const Image*> expected;
    for (const Image* image : w.canvas->gameObject().GetComponentsInChildren<Image>(false)) {
      if (image->isActiveAndEnabled()) expected.push_back(image);
    }
    const std::vector<engine::UiDrawItem>& items = ui().drawItems();
    ASSERT_EQ(items.size(), expected.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
      EXPECT_EQ(items[i].graphic, expected[i]) << i;
      const engine::Rect want = engine::FrameOf(expected[i]->gameObject()).rect;
      EXPECT_FLOAT_EQ(items[i].rect.x, want.x) << i;
      EXPECT_FLOAT_EQ(items[i].rect.y, want.y) << i;
      EXPECT_FLOAT_EQ(items[i].rect.width, want.width) << i;
      EXPECT_FLOAT_EQ(items[i].rect.height, want.height) << i;
      EXPECT_EQ(items[i].color, expected[i]->drawColor()) << i;
    }
  }
};

TEST_P(LayoutCache, AChangeAfterACleanFrameIsLaidOut) {
  Widgets w = MakeWidgets();
  Step(2);  // the second frame reuses the first one's layout
  ExpectItemsMatchTheWidgets(w);
  GetParam().change(w);
  Step();
  ExpectItemsMatchTheWidgets(w);
  Step();  // and the new layout is the one kept
  ExpectItemsMatchTheWidgets(w);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, LayoutCache,
    ::testing::Values(
        ChangeCase{"position written directly", [](Widgets& w) { w.panel->anchoredPosition = Vector2(50.0f, -20.0f); }},
        ChangeCase{"size written directly", [](Widgets& w) { w.icon->sizeDelta = Vector2(64.0f, 8.0f); }},
        ChangeCase{"anchors and pivot written directly",
                   [](Widgets& w) {
                     w.icon->anchorMax = Vector2(1.0f);
                     w.icon->pivot = Vector2(1.0f, 0.0f);
                   }},
        ChangeCase{"scale", [](Widgets& w) { w.panel->transform().SetLocalScale(engine::Vector3(2.0f)); }},
        ChangeCase{"colour", [](Widgets& w) { w.icon->gameObject().GetComponent<Image>()->SetAlpha(0.25f); }},
        ChangeCase{"child hidden", [](Widgets& w) { w.icon->gameObject().SetActive(false); }},
        ChangeCase{"image disabled",
                   [](Widgets& w) { w.panel->gameObject().GetComponent<Image>()->SetEnabled(false); }},
        ChangeCase{"image added",
                   [](Widgets& w) {
                     engine::GameObject* badge = engine::GameObject::Create("Badge", &w.panel->transform());
                     badge->AddComponent<RectTransform>();
                     badge->AddComponent<Image>();
                   }},
        ChangeCase{"image destroyed", [](Widgets& w) { engine::Destroy(w.icon->gameObject().GetComponent<Image>()); }},
        ChangeCase{"screen resized", [](Widgets&) { engine::Device::SetScreenSize(1280, 720); }},
        // What the layout reads then ends early: the old record starts with
        // all of the new one.
        ChangeCase{"last child moved out of the canvas", [](Widgets& w) { w.icon->transform().SetParent(nullptr); }}),
    uitest::CaseName());

// Two canvases, one changed: the other keeps its items, in its own batch.
TEST_F(LayoutCache, OnlyTheChangedCanvasMoves) {
  const Widgets a = MakeWidgets();
  Widgets b = MakeWidgets();
  b.canvas->sortingOrder = 1;
  Step(2);
  const engine::Rect before = ui().drawItems()[0].rect;
  b.panel->anchoredPosition = Vector2(100.0f, 0.0f);
  Step();
  ASSERT_EQ(ui().canvasBatches().size(), 2u);
  EXPECT_EQ(ui().canvasBatches()[0].canvas, a.canvas);
  EXPECT_EQ(ui().drawItems()[0].rect.x, before.x);
  const engine::UiCanvasBatch& second = ui().canvasBatches()[1];
  EXPECT_EQ(second.canvas, b.canvas);
  EXPECT_FLOAT_EQ(ui().drawItems()[second.firstItem].rect.x, engine::FrameOf(b.panel->gameObject()).rect.x);
  EXPECT_FLOAT_EQ(ui().drawItems()[second.firstItem].rect.x, before.x + 100.0f);
}

}  // namespace
