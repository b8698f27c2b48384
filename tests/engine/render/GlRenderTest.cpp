/*
 * Draws small scenes in a real GL context and checks the pixels read back, the renderer's counters
 * or the debug overlay's text. The fixture sets up a camera on a blue background and a light that
 * gives only flat ambient, so expected colours can be worked out by hand. A typical test adds
 * boxes with Box, calls Frame to step and read the framebuffer, then samples it with Pixel, whose
 * y counts from the bottom as WorldToScreenPoint's does. Settings changed between two calls of
 * Frame must show in the second picture.
 */
#include <SDL.h>

#include "engine/core/GameObject.h"
#include "engine/desktop/DebugOverlay.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderCommands.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/render/GlFixture.h"

using engine::GameObject;
using engine::MeshRenderer;
using engine::Vector3;
using rendertest::ExpectColor;

namespace {

class RendererTest : public rendertest::GlRenderTest {
protected:
  void SetUp() override {
    // The base opens the window and attaches the renderer, and has to run before anything is
    // drawn.
    GlRenderTest::SetUp();
    // Ten units back from the origin and looking along +z, so a box at z = 0 is in front and
    // larger z is farther away.
    camera_ = MakeCamera({0, 0, -10}, {0, 0, 0});
    camera_->clearToSky = false;
    camera_->backgroundColor = {0, 0, 1, 1};
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles({50, 0, 0});
    light_ = sun->AddComponent<engine::DirectionalLight>();
    light_->ambient = {1, 1, 1, 1};  // flat colours make the pixels easy to check
    // A black sun adds nothing, so only the ambient light reaches the pixels until a test changes
    // this.
    light_->color = {0, 0, 0, 1};
    light_->shadows = false;
  }
  // Sets no mesh name and so relies on the renderer's default mesh being the box. The caller gets
  // the renderer, through which it can reach the material and the game object.
  MeshRenderer* Box(const Vector3& position, const engine::Color& color, const Vector3& scale = Vector3(1.0f)) {
    GameObject* go = GameObject::Create("Box");
    go->transform().SetPosition(position);
    go->transform().SetLocalScale(scale);
    auto* r = go->AddComponent<MeshRenderer>();
    r->material.color = color;
    return r;
  }
  engine::Camera* camera_ = nullptr;
  engine::DirectionalLight* light_ = nullptr;
};

// A face looking sideways gets 0.8 of the ambient light (the sky half of
// the hemisphere lights it fully, the ground half at 0.6).
constexpr float kSide = 255.0f * 0.8f;

TEST_F(RendererTest, BoxInFrontOfTheCameraCoversTheCentre) {
  Box({0, 0, 0}, {1, 0, 0, 1}, {4, 4, 1});
  const auto rgb = Frame();
  // The middle of the 320 x 240 picture. The face seen there looks towards the camera, which makes
  // it a sideways face: 255 * 0.8 = 204 red.
  ExpectColor(Pixel(rgb, 160, 120), {kSide, 0, 0});
  ExpectColor(Pixel(rgb, 5, 5), {0, 0, 255});
}

TEST_F(RendererTest, BoxOnTheLeftOfTheWorldShowsOnTheLeftOfTheScreen) {
  Box({-3, 2, 0}, {0, 1, 0, 1});
  const auto rgb = Frame();
  // The box is one unit deep around z = 0, so the face towards the camera is at z = -0.5.
  const Vector3 expected = camera_->WorldToScreenPoint({-3, 2, -0.5f});
  ExpectColor(Pixel(rgb, static_cast<int>(expected.x), static_cast<int>(expected.y)), {0, kSide, 0});
  // The mirrored column must show background; a picture flipped left to right would fail here.
  ExpectColor(Pixel(rgb, kWidth - static_cast<int>(expected.x), static_cast<int>(expected.y)), {0, 0, 255});
}

TEST_F(RendererTest, InstancingKeepsDrawCallsFlatAsBoxesMultiply) {
  for (int i = 0; i < 10; ++i)
    Box({static_cast<float>(i % 5) - 2.0f, static_cast<float>(i / 5), 0}, {1, 1, 1, 1}, Vector3(0.2f));
  Frame();
  // The count may include draws other than the boxes, so later frames are compared with this
  // number and not with 1.
  const int tenBoxes = render_->stats().drawCalls;
  EXPECT_EQ(render_->stats().instances, 10);
  // Thirty-three rows of thirty, from -4.5 to 4.2 across and -3.0 to 3.4 up. They must all be in
  // view, or culling would lower the instance count below 1000.
  for (int i = 0; i < 990; ++i)
    Box({static_cast<float>(i % 30) * 0.3f - 4.5f, static_cast<float>(i / 30) * 0.2f - 3.0f, 2.0f}, {1, 1, 1, 1},
        Vector3(0.1f));
  Frame();
  EXPECT_EQ(render_->stats().instances, 1000);
  EXPECT_EQ(render_->stats().drawCalls, tenBoxes);
  // A different colour is per-instance data, not a new batch; a different mesh is.
  Box({0, 0, 0}, {1, 0, 0, 1}, Vector3(0.1f))->mesh = "Sphere";
  Frame();
  // One more mesh costs exactly one more draw call, even though the sphere also has its own
  // colour.
  EXPECT_EQ(render_->stats().drawCalls, tenBoxes + 1);
}

TEST_F(RendererTest, WhatTheCameraCannotSeeIsNotDrawn) {
  Box({0, 0, 0}, {1, 1, 1, 1});
  Box({0, 0, -30}, {1, 1, 1, 1});                           // behind the camera
  Box({500, 0, 0}, {1, 1, 1, 1});                           // far off to the side
  Box({0.0f, 0.0f, 980.0f}, {1, 1, 1, 1}, Vector3(60.0f));  // beyond the far plane, but big enough to reach in
  Frame();
  // The box at the origin and the big far one. The latter spans z = 950 to 1010, so part of it is
  // nearer than its centre; culling by the centre alone would drop it.
  EXPECT_EQ(render_->stats().instances, 2);
}

TEST_F(RendererTest, CullingMaskAndEnabledFlagHideRenderers) {
  MeshRenderer* box = Box({0, 0, 0}, {1, 0, 0, 1}, {4, 4, 1});
  box->gameObject().SetLayer(3);
  // Every bit but that of layer 3, so the box's layer is the one left out.
  camera_->cullingMask = ~(1 << 3);
  ExpectColor(Pixel(Frame(), 160, 120), {0, 0, 255});
  // -1 has all bits set, which means every layer.
  camera_->cullingMask = -1;
  ExpectColor(Pixel(Frame(), 160, 120), {kSide, 0, 0});
  box->SetEnabled(false);
  ExpectColor(Pixel(Frame(), 160, 120), {0, 0, 255});
  box->SetEnabled(true);
  engine::Destroy(&box->gameObject());
  // Frame steps the runtime first, so the destroyed box must already be gone from this picture.
  ExpectColor(Pixel(Frame(), 160, 120), {0, 0, 255});
}

TEST_F(RendererTest, TexturesReadTheRightWayRoundAndAMissingOneIsPlain) {
  // Checker: red, green over blue, white; the box face fills most of the view.
  MeshRenderer* box = Box({0, 0, 0}, {1, 1, 1, 1}, {6, 6, 1});
  box->material.texture = "textures/Checker";
  // 1.25 * 0.8 = 1, which cancels the shading of sideways faces.
  light_->ambient = {1.25f, 1.25f, 1.25f, 1};  // a sideways face then shows the texture's own colours
  const auto rgb = Frame();
  // The face runs from -3 to 3 both ways, so 1.5 either side of the middle is the centre of a
  // quarter, well away from the borders where filtering mixes the colours.
  const Vector3 topLeft = camera_->WorldToScreenPoint({-1.5f, 1.5f, -0.5f});
  const Vector3 topRight = camera_->WorldToScreenPoint({1.5f, 1.5f, -0.5f});
  const Vector3 bottomLeft = camera_->WorldToScreenPoint({-1.5f, -1.5f, -0.5f});
  ExpectColor(Pixel(rgb, static_cast<int>(topLeft.x), static_cast<int>(topLeft.y)), {255, 0, 0}, "top left", 30.0f);
  ExpectColor(Pixel(rgb, static_cast<int>(topRight.x), static_cast<int>(topRight.y)), {0, 255, 0}, "top right", 30.0f);
  ExpectColor(Pixel(rgb, static_cast<int>(bottomLeft.x), static_cast<int>(bottomLeft.y)), {0, 0, 255}, "bottom left",
              30.0f);
  box->material.texture = "textures/Missing";
  ExpectColor(Pixel(Frame(), 160, 120), {255, 255, 255});
  // A second frame with the same missing texture: the error must be logged once, not once a frame.
  Frame();
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log_.Contains("texture 'textures/Missing' not found or unreadable"));
}

TEST_F(RendererTest, SeeThroughMaterialsBlendOverWhatIsBehind) {
  Box({0, 0, 0}, {1, 0, 0, 0.5f}, {4, 4, 1});
  // Half of each: red 204 * 0.5 = 102 from the box and blue 255 * 0.5 = 128 from the background.
  ExpectColor(Pixel(Frame(), 160, 120), {kSide * 0.5f, 0, 128}, "centre", 14.0f);
}

TEST_F(RendererTest, SkyGradientRunsFromHorizonToTop) {
  camera_->clearToSky = true;
  engine::RenderEnvironment* env = GameObject::Create("Env")->AddComponent<engine::RenderEnvironment>();
  env->skyTop = {0, 0, 1, 1};
  env->skyHorizon = {1, 1, 1, 1};
  camera_->transform().SetEulerAngles({-40, 0, 0});  // looking up
  const auto rgb = Frame();
  // Rows count from the bottom, so 230 is near the top of the 240 rows and 10 near the bottom.
  const Vector3 high = Pixel(rgb, 160, 230), low = Pixel(rgb, 160, 10);
  // The horizon is white and the top pure blue, so red falls on the way up while blue stays full.
  EXPECT_LT(high.x, low.x);  // bluer towards the top
  EXPECT_GT(high.z, 200.0f);
}

TEST_F(RendererTest, DirectionalLightCastsShadowsOnTheGround) {
  // Swaps the flat lighting for a white sun with weak ambient, so that a point's brightness
  // depends on whether the sun reaches it.
  light_->shadows = true;
  light_->shadowStrength = 0.8f;
  light_->color = {1, 1, 1, 1};
  light_->ambient = {0.2f, 0.2f, 0.2f, 1};
  light_->transform().SetEulerAngles({90, 0, 0});  // straight down
  camera_->transform().SetPosition({0, 12, -0.01f});
  camera_->transform().SetEulerAngles({90, 0, 0});  // looking down at the ground
  Box({0, 0, 0}, {1, 1, 1, 1}, {40, 0.1f, 40});
  Box({3, 4, 0}, {1, 1, 1, 1}, {2, 0.2f, 2})->receiveShadows = false;
  const auto rgb = Frame();
  // The slab hangs over x = 3; its shadow falls straight down onto the ground
  // but the camera sees the slab, so look beside the slab's screen edge.
  const Vector3 shadowed = Pixel(rgb, static_cast<int>(camera_->WorldToScreenPoint({3, 0, 0.7f}).x),
                                 static_cast<int>(camera_->WorldToScreenPoint({3, 0, 0.7f}).y));
  // x = -4 is well clear of the slab, which covers only x = 2 to 4, so the sun reaches the ground
  // here.
  const Vector3 lit = Pixel(rgb, static_cast<int>(camera_->WorldToScreenPoint({-4, 0, 0}).x),
                            static_cast<int>(camera_->WorldToScreenPoint({-4, 0, 0}).y));
  EXPECT_GT(lit.x, 200.0f);
  EXPECT_LT(shadowed.x, lit.x * 0.6f);
}

TEST_F(RendererTest, SecondCameraDrawsIntoItsTexture) {
  Box({0, 0, 0}, {1, 0, 0, 1}, {4, 4, 1});
  // Left untagged so that the fixture's camera stays the main one.
  engine::Camera* map = MakeCamera({0, 0, -10}, {0, 0, 0}, "Untagged");
  map->targetTexture = "MiniMap";
  map->textureSize = {64, 32};
  map->clearToSky = false;
  map->backgroundColor = {0, 1, 0, 1};
  // A wide view: at the box's front face, 9.5 units away, it reaches about 11 units up from the
  // centre, while the box reaches 2. The corners are therefore sure to show the green background.
  map->fieldOfView = 100.0f;
  Frame();
  const GLuint texture = render_->renderer()->RenderTextureOf("MiniMap");
  ASSERT_NE(texture, 0u);
  // Four bytes a pixel, matching the RGBA read below; GL writes the whole 64 x 32 image and cannot
  // check the buffer's size.
  std::vector<std::uint8_t> pixels(64 * 32 * 4);
  glBindTexture(GL_TEXTURE_2D, texture);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  auto at = [&](int x, int y) {
    // Rows are tightly packed, 64 pixels each: (32, 16) starts at byte (16 * 64 + 32) * 4 = 4224.
    return Vector3(pixels[(y * 64 + x) * 4], pixels[(y * 64 + x) * 4 + 1], pixels[(y * 64 + x) * 4 + 2]);
  };
  ExpectColor(at(32, 16), {kSide, 0, 0});
  ExpectColor(at(1, 1), {0, 255, 0});
  EXPECT_EQ(render_->stats().cameras, 2);
}

TEST_F(RendererTest, WorldCanvasStandsInTheSceneBehindNearerGeometry) {
  GameObject* c = GameObject::Create("HealthBar");
  auto* rect = c->AddComponent<engine::RectTransform>();
  rect->sizeDelta = {4, 4};  // metres, for a world canvas
  auto* canvas = c->AddComponent<engine::Canvas>();
  canvas->renderMode = engine::Canvas::RenderMode::WorldSpace;
  GameObject* fill = GameObject::Create("Fill", &c->transform());
  auto* fillRect = fill->AddComponent<engine::RectTransform>();
  // Anchors at opposite corners with a sizeDelta of zero stretch the fill over its whole parent.
  fillRect->anchorMin = {0, 0};
  fillRect->anchorMax = {1, 1};
  fillRect->sizeDelta = {0, 0};
  fill->AddComponent<engine::Image>()->color = {1, 1, 0, 1};
  Box({-1.5f, 0, -2}, {1, 0, 0, 1}, {1, 1, 1});  // in front of the canvas, left of centre
  const auto rgb = Frame();
  // Full 255, not 204: the canvas image shows its own colour and is not shaded by the light.
  ExpectColor(Pixel(rgb, 160, 120), {255, 255, 0});
  const Vector3 boxOnScreen = camera_->WorldToScreenPoint({-1.5f, 0, -2.5f});
  ExpectColor(Pixel(rgb, static_cast<int>(boxOnScreen.x), static_cast<int>(boxOnScreen.y)), {kSide, 0, 0});
  ExpectColor(Pixel(rgb, 5, 5), {0, 0, 255});
}

TEST_F(RendererTest, ImageNamingACameraTextureShowsThatCamerasView) {
  // The map camera sees a green box in the top half of its view only.
  Box({0, 75, 5}, {0, 1, 0, 1}, {100, 50, 1});
  // The box spans y = 50 to 100 and this camera sits at y = 50, so the box's lower edge is exactly
  // at eye level. At 90 degrees the view reaches 14.5 units up at the box's face, so the box fills
  // the whole top half.
  engine::Camera* map = MakeCamera({0, 50, -10}, {0, 0, 0}, "Untagged");
  map->targetTexture = "MiniMap";
  map->textureSize = {64, 64};
  map->clearToSky = false;
  map->backgroundColor = {1, 0, 1, 1};
  map->fieldOfView = 90.0f;
  // The main camera looks away at the blue background.
  GameObject* c = GameObject::Create("Canvas");
  c->AddComponent<engine::RectTransform>();
  c->AddComponent<engine::Canvas>();
  GameObject* picture = GameObject::Create("Map", &c->transform());
  auto* rect = picture->AddComponent<engine::RectTransform>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  rect->sizeDelta = {0, 0};
  // The sprite path equals the camera's targetTexture, and that name is what links the picture to
  // the view.
  picture->AddComponent<engine::Image>()->sprite.path = "MiniMap";
  Frame();  // the first frame makes the texture
  const auto rgb = Frame();
  ExpectColor(Pixel(rgb, 160, 200), {0, kSide, 0});  // the box: upright, top half
  ExpectColor(Pixel(rgb, 160, 40), {255, 0, 255});   // the map's background below it
  // On the first frame the texture may not exist yet; that must not be logged as a missing one.
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0);
}

TEST_F(RendererTest, RenderScaleDrawsSmallerAndScalesUp) {
  Box({0, 0, 0}, {1, 0, 0, 1}, {4, 4, 1});
  // The scene is drawn at half size, but the output keeps its 320 x 240 pixels, so the same
  // coordinates are checked as at full scale.
  render_->SetRenderScale(0.5f);
  const auto rgb = Frame();
  ExpectColor(Pixel(rgb, 160, 120), {kSide, 0, 0});
  ExpectColor(Pixel(rgb, 5, 5), {0, 0, 255});
}

TEST_F(RendererTest, ScreenCanvasesDrawOverTheSceneInSortingOrder) {
  Box({0, 0, 0}, {1, 0, 0, 1}, {4, 4, 1});
  // Both canvases get the same panel over the middle half of the screen, pixels 80 to 240 by 60 to
  // 180, so only the sorting order decides which colour shows at the centre.
  auto canvasWith = [&](const char* name, int order, const engine::Color& color) {
    GameObject* c = GameObject::Create(name);
    c->AddComponent<engine::RectTransform>();
    auto* canvas = c->AddComponent<engine::Canvas>();
    canvas->sortingOrder = order;
    GameObject* panel = GameObject::Create("Panel", &c->transform());
    auto* rect = panel->AddComponent<engine::RectTransform>();
    rect->anchorMin = {0.25f, 0.25f};
    rect->anchorMax = {0.75f, 0.75f};
    rect->sizeDelta = {0, 0};
    panel->AddComponent<engine::Image>()->color = color;
    return canvas;
  };
  engine::Canvas* top = canvasWith("Top", 2, {1, 1, 0, 1});
  canvasWith("Under", 1, {0, 1, 1, 1});
  ExpectColor(Pixel(Frame(), 160, 120), {255, 255, 0});
  ExpectColor(Pixel(Frame(), 20, 20), {0, 0, 255});  // outside the panels: the scene
  // Now below the other canvas's 1. The order has to be read again for the next frame, not fixed
  // when the canvas is made.
  top->sortingOrder = 0;
  ExpectColor(Pixel(Frame(), 160, 120), {0, 255, 255});
}

TEST_F(RendererTest, DebugOverlayShowsOverTheFrameAfterF10) {
  engine::DebugOverlay overlay(window_->sdl(), window_->glContext());
  const Vector3 before = Pixel(Frame(), 100, 120);
  overlay.Toggle();
  ASSERT_TRUE(overlay.visible());
  // ImGui lays a window out on its first frame and draws it from the second.
  for (int i = 0; i < 3; ++i) {
    // The scene is drawn first and the overlay on top of it.
    Step();
    overlay.Draw(1.0 / 60.0, *render_);
  }
  // Reads the framebuffer directly, because Frame would step again and draw the scene over the
  // overlay.
  const Vector3 after = Pixel(engine::ReadFramebuffer(kWidth, kHeight), 100, 120);
  EXPECT_NE(before, after);
  overlay.Toggle();
  EXPECT_FALSE(overlay.visible());
}

// What the player types into the game while the console is hidden never
// shows up in the console line when it opens again.
TEST_F(RendererTest, DebugOverlayIgnoresTypingWhileHidden) {
  engine::DebugOverlay overlay(window_->sdl(), window_->glContext());
  const auto type = [&](const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event holds text in a fixed array; SDL_strlcpy cuts a longer string to fit and keeps the
    // terminator.
    SDL_strlcpy(e.text.text, text, sizeof e.text.text);
    overlay.HandleEvent(e);
  };
  const auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) overlay.Draw(1.0 / 60.0, *render_);
  };
  overlay.Toggle();
  // The input line has to be laid out and have the focus before it can take typed text.
  frames(2);
  type("a");
  // Typed text reaches the line when the overlay next draws, so frames must pass before it is
  // checked.
  frames(2);
  ASSERT_STREQ(overlay.consoleInput(), "a");
  overlay.Toggle();
  type("wasd");
  overlay.Toggle();
  frames(2);
  // The earlier "a" survives hiding and reopening, and nothing of "wasd" is added, not even late
  // from a queue.
  EXPECT_STREQ(overlay.consoleInput(), "a");
}

TEST_F(RendererTest, DebugOverlayReadsOutTheFrameAndRunsConsoleLines) {
  engine::RegisterRenderCommands();
  Box({0, 0, 0}, {1, 0, 0, 1});
  engine::DebugOverlay overlay(window_->sdl(), window_->glContext());
  overlay.Toggle();
  // A 0.07 s frame runs three fixed steps of 0.02 s and carries the rest.
  runtime_.RunFrames(1, 0.07);
  overlay.Draw(0.07, *render_);
  std::vector<std::string> lines = overlay.ReadOut(*render_);
  ASSERT_EQ(lines.size(), 4u);
  // 1 / 0.07 is about 14.3, shown as 14. Only the start of the line is compared.
  EXPECT_EQ(lines[0].rfind("frame 70.00 ms (14 fps)", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1], "fixed steps this frame 3, time scale 1.00");
  const engine::RenderStats& s = render_->stats();
  EXPECT_EQ(lines[2], "draw calls " + std::to_string(s.drawCalls) + ", batches 1, instances 1");
  EXPECT_NE(lines[3].find("cameras 1, objects 3"), std::string::npos) << lines[3];  // camera, sun, box
  runtime_.time().timeScale = 0.0f;
  runtime_.RunFrames(1, 0.07);
  // A paused game runs no fixed steps, although the frame before left 0.01 s over.
  EXPECT_EQ(overlay.ReadOut(*render_)[1], "fixed steps this frame 0, time scale 0.00");

  overlay.RunConsoleLine("render stats");
  overlay.RunConsoleLine("");  // an empty line is not a command
  // The command leaves two entries, its echo and its reply, and the empty line leaves none.
  ASSERT_EQ(overlay.history().size(), 2u);
  EXPECT_EQ(overlay.history()[0], "> render stats");
  // The fixture has attached a renderer, so the command gives figures here instead of the headless
  // error.
  EXPECT_EQ(overlay.history()[1].rfind("draw calls " + std::to_string(render_->stats().drawCalls), 0), 0u)
      << overlay.history()[1];
}

TEST_F(RendererTest, ScrollViewShowsAndTakesThePointerOnlyInsideItsViewport) {
  GameObject* c = GameObject::Create("Canvas");
  c->AddComponent<engine::RectTransform>();
  c->AddComponent<engine::Canvas>();
  GameObject* view = GameObject::Create("ScrollView", &c->transform());
  auto* viewRect = view->AddComponent<engine::RectTransform>();
  viewRect->anchorMin = {0.25f, 0.25f};  // pixels 80..240 x 60..180
  viewRect->anchorMax = {0.75f, 0.75f};
  viewRect->sizeDelta = {0, 0};
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  GameObject* content = GameObject::Create("Content", &view->transform());
  auto* contentRect = content->AddComponent<engine::RectTransform>();
  contentRect->anchorMin = {0, 0};
  contentRect->anchorMax = {1, 1};
  contentRect->pivot = {0.5f, 1.0f};
  // Added to the stretched height of 120 pixels, which makes the content 1120 high; with the pivot
  // on the top edge all the extra hangs downwards.
  contentRect->sizeDelta = {0, 1000};  // hangs from the top, far below the viewport
  scroll->content = contentRect;
  content->AddComponent<engine::Image>()->color = {1, 1, 0, 1};
  const auto rgb = Frame();
  ExpectColor(Pixel(rgb, 160, 120), {255, 255, 0});
  ExpectColor(Pixel(rgb, 160, 30), {0, 0, 255});  // below the viewport: the scene
  const engine::UiSystem& ui = runtime_.System<engine::UiSystem>();
  EXPECT_EQ(ui.Raycast({160, 120}), content);
  // This point is inside the content's rectangle but outside the viewport, so the pointer test
  // must clip just as the drawing does.
  EXPECT_EQ(ui.Raycast({160, 30}), nullptr);
}

}  // namespace
