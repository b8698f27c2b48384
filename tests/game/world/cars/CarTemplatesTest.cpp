// The car templates carry what the rest of the game relies on, and a car
// spawned on the ground stands on its wheels.

#include <array>
#include <cmath>

#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/vehicles/CarAIDriver.h"
#include "engine/vehicles/CarController.h"
#include "engine/vehicles/VehicleBody.h"
#include "game/world/CarLife.h"
#include "game/world/CarPaint.h"
#include "game/world/CarSounds.h"
#include "game/world/CarUserControl.h"
#include "tests/game/world/cars/CarsTestSupport.h"

namespace {

using carstest::CarsTest;
using engine::GameObject;
using engine::Vector3;

// The tests below cover just the templates named here. A new car template needs an entry and a
// larger array size.
constexpr std::array<const char*, 4> kTemplates = {"templates/cars/Saloon", "templates/cars/Hatchback",
                                                   "templates/cars/Van", "templates/cars/Taxi"};

TEST_F(CarsTest, EveryTemplateSpawnsAParkedCarThatSettlesOnItsFourWheels) {
  MakeGround();
  for (std::size_t i = 0; i < kTemplates.size(); ++i) {
    SCOPED_TRACE(kTemplates[i]);
    // Placed 10 m apart, at x 0, 10, 20 and 30, so the cars can settle together without touching.
    GameObject* car = Spawn(kTemplates[i], Vector3(10.0f * static_cast<float>(i), 0.5f, 0.0f));
    ASSERT_NE(car, nullptr);
    auto* vehicle = car->GetComponent<engine::VehicleBody>();
    ASSERT_NE(vehicle, nullptr);
    EXPECT_EQ(vehicle->wheels.size(), 4u);
    for (const engine::WheelSetup& wheel : vehicle->wheels) EXPECT_TRUE(wheel.visual) << "a wheel without its visual";
    auto* controller = car->GetComponent<engine::CarController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_FALSE(controller->canControl);
    EXPECT_FALSE(car->GetComponent<engine::CarAIDriver>()->enabled());
    EXPECT_FALSE(car->GetComponent<game::CarUserControl>()->enabled());
    ASSERT_NE(car->GetComponent<game::CarSounds>(), nullptr);
    auto* life = car->GetComponent<game::CarLife>();
    ASSERT_NE(life, nullptr);
    // Stops the test here if the child is missing, because the next lines reach through the
    // reference.
    ASSERT_TRUE(life->fire) << "the fire effect child is found";
    EXPECT_FALSE(life->fire->activeSelf());
    EXPECT_NE(life->fire->GetComponent<engine::ParticleEffect>(), nullptr);
    // Both effect references must lead to a template that can be loaded. A wrong path would
    // otherwise show only when a car is hit or blows up.
    EXPECT_TRUE(life->vzriv.Prototype() != nullptr);
    EXPECT_TRUE(life->sparks.Prototype() != nullptr);
  }
  // The cars are dropped from 0.5 m and all settle in the same two seconds, after which they are
  // checked together.
  Seconds(2.0f);
  for (engine::VehicleBody* vehicle : engine::FindObjectsOfType<engine::VehicleBody>()) {
    SCOPED_TRACE(vehicle->gameObject().name());
    EXPECT_EQ(vehicle->groundedWheelCount(), 4);
    EXPECT_FALSE(vehicle->isOverturned());
    EXPECT_LT(std::abs(vehicle->forwardSpeed()), 0.1f);
  }
  // The text after << is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(log_.Texts(engine::LogLevel::Error).empty()) << log_.Texts(engine::LogLevel::Error).front();
}

TEST_F(CarsTest, PaintPicksFromThePaletteAndASpawnerCanRepaint) {
  GameObject* car = Spawn("templates/cars/Saloon", Vector3(0.0f, 0.5f, 0.0f));
  auto* paint = car->GetComponent<game::CarPaint>();
  ASSERT_NE(paint, nullptr);
  ASSERT_FALSE(paint->panels.empty());
  bool inPalette = false;
  // Exact comparison is enough, as the colour is picked from the palette and not mixed. No step
  // has run yet, so it must be chosen while spawning.
  for (const engine::Color& c : paint->palette) inPalette = inPalette || c == paint->color;
  EXPECT_TRUE(inPalette);
  paint->SetColor({0.1f, 0.9f, 0.2f, 1.0f});
  // The new colour must reach the material of each panel, not just the stored colour.
  for (const auto& panel : paint->panels) EXPECT_EQ(panel->material.color, engine::Color(0.1f, 0.9f, 0.2f, 1.0f));
}

}  // namespace
