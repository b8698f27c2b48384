/*
 * Checks toggles, sliders, images and sprites, and the draw list made from them, on widgets built
 * in code. Input tests tap the screen and let frames run before looking at the result. The setter
 * tests read the effect straight after the call, with no frame in between. The draw list test runs
 * one frame first, because it reads what the UI system gathered for the canvases during that
 * frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace uitest {
namespace {

using engine::GameObject;
using engine::Vector2;

TEST_F(UiTest, ToggleFlipsOnClickAndShowsItsMarkOnlyWhileOn) {
  engine::Canvas* canvas = MakeCanvas("Canvas", 0);
  auto* toggle = MakeFullScreen<engine::Toggle>("Sound", *canvas);
  auto* mark = MakeRect("Mark", toggle->gameObject())->gameObject().AddComponent<engine::Image>();
  // The mark is a 100 by 100 image in the middle of the screen, right under the taps at (960,
  // 540). Taking it out of hit testing leaves the toggle's own full-screen image to receive them.
  mark->raycastTarget = false;
  toggle->graphic = mark;
  std::vector<bool> changes;
  auto sub = toggle->onValueChanged.Subscribe([&](bool on) { changes.push_back(on); });
  Step();
  EXPECT_FALSE(mark->enabled()) << "an off toggle hides its mark from the first frame";

  Tap(Vector2(960.0f, 540.0f));
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(mark->enabled());
  Tap(Vector2(960.0f, 540.0f));
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(mark->enabled());
  // The silent setter turns the toggle on, and SetIsOn(true) then finds nothing to change. Neither
  // raises an event, so only the two taps are recorded.
  toggle->SetIsOnWithoutNotify(true);
  toggle->SetIsOn(true);
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(UiTest, SliderClampsRoundsAndMovesItsFillAndHandle) {
  engine::Canvas* canvas = MakeCanvas("Canvas", 0);
  engine::RectTransform* rect = MakeRect("Volume", canvas->gameObject());
  auto* fill = MakeRect("Fill", rect->gameObject());
  auto* handle = MakeRect("Handle", rect->gameObject());
  auto* slider = rect->gameObject().AddComponent<engine::Slider>();
  slider->fillRect = fill;
  slider->handleRect = handle;
  slider->minValue = 10.0f;
  slider->maxValue = 20.0f;
  int events = 0;
  auto sub = slider->onValueChanged.Subscribe([&](float) { ++events; });

  // (12.5 - 10) / (20 - 10) = 0.25. The fill's far edge and the handle move to that fraction
  // within the call.
  slider->SetValue(12.5f);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.25f);
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.25f);
  EXPECT_FLOAT_EQ(handle->anchorMin.x, 0.25f);
  slider->SetValue(99.0f);
  EXPECT_FLOAT_EQ(slider->value(), 20.0f);
  // NaN compares false with everything, so an ordinary clamp would let it through. The slider has
  // to fall back to its minimum.
  slider->SetValue(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(slider->value(), 10.0f);
  slider->wholeNumbers = true;
  slider->SetValue(14.6f);
  EXPECT_FLOAT_EQ(slider->value(), 15.0f);
  slider->SetValue(15.2f);  // rounds to the same value: no event
  // The four events come from 12.5, the clamped 20, the minimum 10 and the rounded 15.
  EXPECT_EQ(events, 4);
  slider->direction = engine::Slider::Direction::RightToLeft;
  // 12 is 0.2 of the range. From right to left the fill covers the last fifth, 0.8 to 1. The
  // silent setter still moves the fill but leaves the event count at 4.
  slider->SetValueWithoutNotify(12.0f);
  EXPECT_FLOAT_EQ(fill->anchorMin.x, 0.8f);
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 1.0f);
  EXPECT_EQ(events, 4);
}

TEST_F(UiTest, ImageFillStaysBetweenZeroAndOne) {
  auto* image = GameObject::Create("Bar")->AddComponent<engine::Image>();
  for (auto [given, kept] :
       {std::pair{0.6f, 0.6f}, {-1.0f, 0.0f}, {3.0f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}}) {
    image->SetFillAmount(given);
    EXPECT_EQ(image->fillAmount(), kept) << given;
  }
  // The loop left the fill amount at 0, yet the whole image shows: the amount counts only once the
  // type is Filled.
  EXPECT_EQ(image->shownFraction(), 1.0f) << "a simple image shows all of itself";
  image->type = engine::Image::Type::Filled;
  image->SetFillAmount(0.3f);
  EXPECT_FLOAT_EQ(image->shownFraction(), 0.3f);
}

TEST_F(UiTest, SpriteSizeComesFromThePictureAndAMissingOneIsZero) {
  // Reads a real picture from the content folder, so the expected size has to follow if that
  // picture changes.
  engine::Sprite button{"ui/Button"};
  EXPECT_EQ(button.Size(), Vector2(128.0f, 48.0f));
  engine::Sprite missing{"ui/NoSuchPicture"};
  EXPECT_EQ(missing.Size(), Vector2(0.0f));
  EXPECT_TRUE(log_.Contains("sprite 'ui/NoSuchPicture' is missing or not a picture"));

  engine::Canvas* canvas = MakeCanvas("Canvas", 0);
  engine::RectTransform* rect = MakeRect("Icon", canvas->gameObject());
  auto* image = rect->gameObject().AddComponent<engine::Image>();
  image->sprite = button;
  // Replaces the 100 by 100 size that MakeRect sets by default.
  image->SetNativeSize();
  EXPECT_EQ(rect->sizeDelta, Vector2(128.0f, 48.0f));
}

TEST_F(UiTest, DrawListGivesEachCanvasItsGraphicsInOrderWithTint) {
  // The canvases are created in a different order from their sorting orders of -1, 1 and 3, so a
  // list in creation order would fail. The world-space canvas is sorted among the screen ones.
  engine::Canvas* top = MakeCanvas("Top", 3);
  engine::Canvas* bottom = MakeCanvas("Bottom", -1);
  auto* button = MakeFullScreen<engine::Button>("Button", *top);
  button->SetInteractable(false);
  MakeFullScreen<engine::Button>("Back", *bottom);
  engine::GameObject* world = GameObject::Create("Bar");
  world->transform().SetPosition(engine::Vector3(0.0f, 2.0f, 0.0f));
  auto* worldRect = world->AddComponent<engine::RectTransform>();
  worldRect->sizeDelta = Vector2(1.0f, 0.2f);
  auto* worldCanvas = world->AddComponent<engine::Canvas>();
  worldCanvas->renderMode = engine::Canvas::RenderMode::WorldSpace;
  worldCanvas->sortingOrder = 1;
  worldCanvas->faceCamera = true;
  // Anchors from 0 to 1 with no extra size stretch the fill over the whole canvas. Its rectangle
  // is therefore 1 by 0.2 and, being centred on the origin, starts at x = -0.5.
  MakeRect("Fill", *world, Vector2(0.0f), Vector2(1.0f), Vector2(0.0f), Vector2(0.0f))
      ->gameObject()
      .AddComponent<engine::Image>();
  // The viewer is at the same height as the canvas, so turning to face the camera involves no
  // tilt.
  ui().SetViewPoint(engine::Vector3(0.0f, 2.0f, -10.0f));

  Step();
  const auto& batches = ui().canvasBatches();
  // Stops the test on a wrong count, because the lines below index the batches directly.
  ASSERT_EQ(batches.size(), 3u);
  EXPECT_EQ(batches[0].canvas, bottom);
  EXPECT_EQ(batches[1].canvas, worldCanvas);
  EXPECT_EQ(batches[2].canvas, top);
  EXPECT_TRUE(batches[1].worldSpace);
  // The batches share one item list; firstItem is where this canvas's part begins.
  const engine::UiDrawItem& fill = ui().drawItems()[batches[1].firstItem];
  EXPECT_NEAR(fill.rect.x, -0.5f, 1e-5f);
  EXPECT_NEAR(fill.rect.width, 1.0f, 1e-5f);
  EXPECT_NEAR(fill.rect.height, 0.2f, 1e-5f);
  // Facing a viewer straight behind it (-z): the canvas looks along +z.
  EXPECT_NEAR(glm::length(world->transform().forward() - engine::Vector3(0, 0, 1)), 0.0f, 1e-4f);
  const engine::UiDrawItem& greyed = ui().drawItems()[batches[2].firstItem];
  ASSERT_NE(greyed.image, nullptr);
  EXPECT_EQ(greyed.color, button->disabledColor);
  EXPECT_EQ(greyed.rect, (engine::Rect{0, 0, 1920, 1080}));
}

}  // namespace
}  // namespace uitest
