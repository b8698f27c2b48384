/*
 * Checks the camera's arithmetic and bookkeeping without drawing: which camera is the main one,
 * how points travel between world, screen and viewport, which layers are drawn and in what order
 * cameras run. Tests build cameras with MakeCamera and compare against an 800 x 600 screen unless
 * they set a target texture. The last test asks the same questions through the console commands.
 */
#include <glm/gtc/epsilon.hpp>

#include "engine/core/Console.h"
#include "engine/render/RenderCommands.h"
#include "tests/engine/render/RenderTestSupport.h"

using engine::Camera;
using engine::Vector3;

namespace {

class CameraTest : public rendertest::RenderRuntimeTest {};

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(CameraTest, MainCameraIsTheEnabledOneTaggedMainCamera) {
  Camera* other = MakeCamera({0, 0, 0}, {0, 0, 0}, "Untagged");
  // An enabled camera is not enough: without the tag it is passed over.
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* main = MakeCamera({0, 0, 0}, {0, 0, 0});
  EXPECT_EQ(Camera::main(), main);
  main->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  main->SetEnabled(true);
  engine::Destroy(&main->gameObject());
  // No frame is stepped after Destroy, so a destroyed camera must stop being the main one at once.
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_NE(other, nullptr);
}

TEST_F(CameraTest, WorldToScreenPointHasOriginBottomLeftAndDepthInFront) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});  // looks along +z
  struct Case {
    Vector3 world;
    bool right, above;
  };
  const Case cases[] = {
      {{1, 1, 10}, true, true}, {{-1, 1, 10}, false, true}, {{1, -1, 10}, true, false}, {{-1, -1, 10}, false, false}};
  for (const Case& c : cases) {
    const Vector3 s = cam->WorldToScreenPoint(c.world);
    // The screen is 800 x 600, so its centre is (400, 300); right and up in the world must give
    // larger x and y.
    EXPECT_EQ(s.x > 400.0f, c.right) << c.world.x << "," << c.world.y;
    EXPECT_EQ(s.y > 300.0f, c.above) << c.world.x << "," << c.world.y;
    EXPECT_NEAR(s.z, 10.0f, 1e-4f);
  }
  ExpectNear(cam->WorldToScreenPoint({0, 0, 5}), {400, 300, 5});
  EXPECT_LT(cam->WorldToScreenPoint({0, 0, -5}).z, 0.0f);  // behind
}

TEST_F(CameraTest, EdgeOfTheVerticalFieldOfViewMapsToTheTopRow) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
  cam->fieldOfView = 90.0f;  // the top edge is at 45 degrees
  const Vector3 s = cam->WorldToScreenPoint({0, 10, 10});
  // At 90 degrees the half angle is 45, whose tangent is 1. The point has y / z = 10 / 10 = 1, so
  // it lands on the top edge, 600.
  EXPECT_NEAR(s.y, 600.0f, 1e-2f);
}

TEST_F(CameraTest, ScreenToWorldPointInvertsWorldToScreenPoint) {
  // The camera is moved and turned on two axes, so a mistake in either the translation or the
  // rotation would break the round trip.
  Camera* cam = MakeCamera({3, 4, -5}, {20, 35, 0});
  for (const Vector3& p : {Vector3(3, 4, 5), Vector3(10, 2, 8), Vector3(-2, 7, 1)}) {
    const Vector3 screen = cam->WorldToScreenPoint(p);
    ASSERT_GT(screen.z, 0.0f);
    ExpectNear(cam->ScreenToWorldPoint(screen), p, 2e-3f);
  }
}

TEST_F(CameraTest, ViewportRayThroughTheCentreRunsAlongForward) {
  Camera* cam = MakeCamera({1, 2, 3}, {30, 60, 0});
  const engine::Ray centre = cam->ViewportPointToRay({0.5f, 0.5f, 0});
  ExpectNear(centre.direction, cam->transform().forward());
  // The ray starts on the near plane, not at the camera. Only through the centre is that distance
  // exactly nearClipPlane; towards a corner it is longer.
  EXPECT_NEAR(glm::length(centre.origin - Vector3(1, 2, 3)), cam->nearClipPlane, 1e-3f);
  // A ray through any viewport point hits what projects to that point.
  const engine::Ray corner = cam->ViewportPointToRay({0.1f, 0.8f, 0});
  const Vector3 v = cam->WorldToViewportPoint(corner.GetPoint(25.0f));
  EXPECT_NEAR(v.x, 0.1f, 1e-4f);
  EXPECT_NEAR(v.y, 0.8f, 1e-4f);
  EXPECT_NEAR(glm::length(corner.direction), 1.0f, 1e-5f);
}

TEST_F(CameraTest, TargetTextureAndViewportRectSetThePixelSize) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
  EXPECT_FLOAT_EQ(cam->pixelWidth(), 800.0f);
  // Half of 800 x 600 each way gives 400 x 300 pixels.
  cam->viewportRect = {0.5f, 0.0f, 0.5f, 0.5f};
  EXPECT_FLOAT_EQ(cam->pixelWidth(), 400.0f);
  EXPECT_FLOAT_EQ(cam->pixelHeight(), 300.0f);
  cam->viewportRect = {0, 0, 1, 1};
  cam->targetTexture = "MiniMap";
  cam->textureSize = {256, 128};
  EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
  // With a target texture the texture's 256 x 128 replaces the screen size, so a point straight
  // ahead lands at (128, 64).
  ExpectNear(cam->WorldToScreenPoint({0, 0, 5}), {128, 64, 5});
}

TEST_F(CameraTest, OrthographicCameraKeepsSizeWithDistance) {
  Camera* cam = MakeCamera({0, 50, 0}, {90, 0, 0});  // looking straight down
  cam->orthographic = true;
  cam->orthographicSize = 10.0f;
  // The two points lie 10 and 50 units below the camera; a perspective view would put them at
  // different heights.
  const Vector3 near = cam->WorldToScreenPoint({0, 40, 5});
  const Vector3 far = cam->WorldToScreenPoint({0, 0, 5});
  EXPECT_NEAR(near.y, far.y, 1e-2f);
  // orthographicSize is half the view's height: 5 of 10 units is half of the 300 pixels above the
  // centre, so y = 300 + 150 = 450.
  EXPECT_NEAR(near.y, 300.0f + 5.0f / 10.0f * 300.0f, 1e-2f);  // +z is up on screen
}

TEST_F(CameraTest, CullingMaskSelectsLayers) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
  EXPECT_TRUE(cam->DrawsLayer(0));
  EXPECT_TRUE(cam->DrawsLayer(31));
  cam->cullingMask = (1 << 3) | (1 << 5);
  EXPECT_FALSE(cam->DrawsLayer(0));
  EXPECT_TRUE(cam->DrawsLayer(3));
  EXPECT_TRUE(cam->DrawsLayer(5));
  // The mask has bits 0 to 31. A layer outside that range must be refused before any shift, since
  // shifting a 32-bit value by -1 or 32 is undefined.
  EXPECT_FALSE(cam->DrawsLayer(-1));
  EXPECT_FALSE(cam->DrawsLayer(32));
}

TEST_F(CameraTest, CamerasDrawInDepthOrder) {
  Camera* a = MakeCamera({0, 0, 0}, {0, 0, 0});
  Camera* b = MakeCamera({0, 0, 0}, {0, 0, 0}, "Untagged");
  a->depth = 5.0f;
  b->depth = -1.0f;
  const std::vector<Camera*> order = Camera::AllCameras();
  ASSERT_EQ(order.size(), 2u);
  // The lower depth comes first although b was made second, so the order does not follow creation.
  EXPECT_EQ(order[0], b);
  EXPECT_EQ(order[1], a);
}

}  // namespace

namespace {

TEST_F(CameraTest, ConsoleReportsThePickingRayAndRefusesStatsHeadless) {
  engine::RegisterRenderCommands();
  EXPECT_EQ(engine::Console::Execute("camera ray 400 300"), "error: camera ray: no main camera");
  MakeCamera({1, 2, 3}, {0, 0, 0});
  // Pixel (400, 300) is the centre, so the ray runs along +z. Its origin is the camera's z of 3
  // plus a near plane distance of 0.3.
  EXPECT_EQ(engine::Console::Execute("camera ray 400 300"), "origin 1.000 2.000 3.300 direction 0.000 0.000 1.000");
  EXPECT_EQ(engine::Console::Execute("render stats"), "error: render stats: nothing is rendered in headless mode");
  EXPECT_EQ(engine::Console::Execute("camera ray 1"), "error: camera ray: usage: camera ray X Y");
}

}  // namespace
