/*
 * Turns console commands into actions on the player and the cars of the scene. The handlers keep
 * no state between calls: each looks up what it needs afresh, answers with a line of text, and
 * refuses by throwing ConsoleError. Getting in and out goes through CarEnterBtn::OnClick, the same
 * path as the on-screen button, so cameras, controls and events change in the same way.
 * RegisterCarCommands ties the handlers to their command names.
 */
#include "game/world/CarCommands.h"

#include <cmath>
#include <cstdio>
#include <glm/geometric.hpp>
#include <limits>
#include <string>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/TemplateRef.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicles/VehicleBody.h"
#include "game/character/ThirdPersonUserControl.h"
#include "game/world/CameraFollowChar.h"
#include "game/world/CarEnterBtn.h"
#include "game/world/CarLife.h"
#include "game/world/CarRighting.h"

namespace game {
namespace {

using engine::ConsoleArgs;
using engine::ConsoleError;
using engine::GameObject;
using engine::Vector3;

// Far beyond any scene we build, near enough that physics stays exact.
constexpr float kWorldExtent = 5000.0f;  // metres from the origin, each way on the ground
// Height has its own limits, uneven about zero: Y may run from -100 to 2000, both ends included.
constexpr float kWorldFloor = -100.0f;
constexpr float kWorldCeiling = 2000.0f;
// "car enter" from the console reaches further than the button does.
constexpr float kConsoleReach = 15.0f;
// Spawn both strips this prefix and puts it back, so the trailing slash has to stay.
constexpr const char* kCarTemplates = "templates/cars/";

// The body the follow camera is on comes first, then a search for the player's control. Either may
// sit on a child, so the root is returned. It throws instead of returning null, which lets callers
// use the reference unchecked.
GameObject& Player() {
  if (CameraFollowChar* follow = CameraFollowChar::inst()) {
    if (engine::Rigidbody* body = follow->target.Get()) return body->transform().root().gameObject();
  }
  if (auto* control = engine::FindObjectOfType<ThirdPersonUserControl>(true))
    return control->transform().root().gameObject();
  throw ConsoleError("no player in this scene");
}

// For the commands that cannot work without the button. PlayerPosition, Damage and Teleport ask
// inst() themselves, because they still have something to do when there is none.
CarEnterBtn& Button() {
  CarEnterBtn* button = CarEnterBtn::inst();
  if (button == nullptr) throw ConsoleError("no car button in this scene");
  return *button;
}

// Where the player is: his car's place while he drives.
Vector3 PlayerPosition() {
  // GetIn hides the player's object without attaching it to the car, so while he drives its own
  // position says nothing about where he is.
  CarEnterBtn* button = CarEnterBtn::inst();
  if (button != nullptr && button->driving() && button->GetTargetCar() != nullptr)
    return button->GetTargetCar()->transform().position();
  return Player().transform().position();
}

// The limit serves as the first best distance and the test is strict: with a limit of 15, cars at
// 12 and then 7 bring it down to 7, while a car at exactly 15 is not found. When nothing is found
// the result is null and `distance` receives the limit itself.
GameObject* NearestCar(const Vector3& from, float maxDistance, float* distance) {
  GameObject* best = nullptr;
  float bestDistance = maxDistance;
  for (engine::VehicleBody* vehicle : engine::FindObjectsOfType<engine::VehicleBody>()) {
    const float d = glm::distance(vehicle->transform().position(), from);
    if (d < bestDistance) {
      best = &vehicle->gameObject();
      bestDistance = d;
    }
  }
  if (distance != nullptr) *distance = bestDistance;
  return best;
}

// `first` is the index of X; Y and Z must follow it directly. The ground limit is a square, not a
// circle: X and Z are checked separately, and 5000 itself still passes.
Vector3 ReadPosition(const ConsoleArgs& args, std::size_t first) {
  const Vector3 p(args.Float(first, "X"), args.Float(first + 1, "Y"), args.Float(first + 2, "Z"));
  if (std::abs(p.x) > kWorldExtent || std::abs(p.z) > kWorldExtent || p.y < kWorldFloor || p.y > kWorldCeiling)
    throw ConsoleError("the position is outside the world");
  return p;
}

// Takes three doubles whatever the format uses; printf ignores the surplus ones. Text beyond 95
// characters is cut off, so callers join car names on outside, where neither their length nor a
// percent sign in them matters.
std::string Format(const char* format, double a, double b, double c) {
  char line[96];
  std::snprintf(line, sizeof line, format, a, b, c);
  return line;
}

std::string Nearest(const ConsoleArgs& args) {
  args.Expect(0, "car nearest");
  float distance = 0.0f;
  // An infinite limit lets a car at any finite distance win, so null here means that there is no
  // vehicle to be found at all.
  GameObject* car = NearestCar(PlayerPosition(), std::numeric_limits<float>::infinity(), &distance);
  if (car == nullptr) throw ConsoleError("no car in this scene");
  const auto* body = car->GetComponent<engine::Rigidbody>();
  // Metres per second to km/h: 10 m/s is shown as 36. A car without a body of its own is reported
  // as standing.
  const double speed = body != nullptr ? glm::length(body->velocity()) * 3.6 : 0.0;
  const auto* life = car->GetComponent<CarLife>();
  const std::string lifeText = life != nullptr ? Format("%.0f", life->Lifes(), 0, 0) : std::string("none");
  return car->name() + Format(" distance %.1f m, speed %.0f km/h", distance, speed, 0) + ", life " + lifeText +
         (life != nullptr && life->pozhar ? " (burning)" : "");
}

std::string Enter(const ConsoleArgs& args) {
  args.Expect(0, "car enter");
  CarEnterBtn& button = Button();
  if (button.driving()) throw ConsoleError("already driving " + button.GetTargetCar()->name());
  GameObject* car = NearestCar(Player().transform().position(), kConsoleReach, nullptr);
  if (car == nullptr) throw ConsoleError("no car within 15 m");
  // The target has to be set before the click, since OnClick takes the car from there. Driving was
  // ruled out above, so this click leads to GetIn.
  button.SetTarget(car);
  button.OnClick();
  return "driving " + car->name();
}

std::string Exit(const ConsoleArgs& args) {
  args.Expect(0, "car exit");
  CarEnterBtn& button = Button();
  if (!button.driving()) throw ConsoleError("not driving");
  GameObject* car = button.GetTargetCar();
  // Copied before the click, because a handler of the exit event may take the car away.
  const std::string name = car != nullptr ? car->name() : std::string("the car");
  button.OnClick();
  return "left " + name;
}

// The player's car while he drives, else the nearest one within reach.
std::string Damage(const ConsoleArgs& args) {
  args.Expect(1, "car damage N");
  const float amount = args.Float(0, "N");
  // SetDamage subtracts without a check of its own, so -50 would add 50 to the car's life.
  if (amount < 0.0f) throw ConsoleError("N must be 0 or more");
  CarEnterBtn* button = CarEnterBtn::inst();
  GameObject* car = button != nullptr && button->driving() ? button->GetTargetCar() : nullptr;
  if (car == nullptr) car = NearestCar(Player().transform().position(), kConsoleReach, nullptr);
  CarLife* life = car != nullptr ? car->GetComponent<CarLife>() : nullptr;
  if (life == nullptr) throw ConsoleError("no car that can be damaged within 15 m");
  // Life and the burning flag are read after this call, which may change both. Life is not held at
  // zero: 600 on a car with 500 reports "life -100 (burning)".
  life->SetDamage(amount);
  return car->name() + Format(" life %.0f", life->Lifes(), 0, 0) + (life->pozhar ? " (burning)" : "");
}

std::string Right(const ConsoleArgs& args) {
  args.Expect(0, "car right");
  // The car comes from the car camera here, not from the button's target, just as it does for the
  // on-screen righting button.
  engine::VehicleBody* vehicle = CarRighting::PlayerVehicle(CarRighting::DrivingCamera());
  if (vehicle == nullptr) throw ConsoleError("not driving");
  if (!vehicle->Right()) throw ConsoleError("the car is on its wheels, or has not lain still for long enough");
  return "righted " + vehicle->gameObject().name();
}

// Only the car templates: the console never instantiates whatever path it
// is handed.
std::string Spawn(const ConsoleArgs& args) {
  args.Expect(4, "car spawn TEMPLATE X Y Z");
  std::string name = args.Word(0, "TEMPLATE");
  // Searching backwards from position 0 can only match at the start, so this is a prefix test:
  // "templates/cars/Van" and "Van" both become "Van".
  if (name.rfind(kCarTemplates, 0) == 0) name = name.substr(std::string(kCarTemplates).size());
  // Slashes and dots are not among the allowed characters, so a name cannot lead out of the car
  // template folder.
  if (name.empty() ||
      name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_") != std::string::npos)
    throw ConsoleError("TEMPLATE must be a car template name (Saloon, Hatchback, Van, Taxi)");
  const Vector3 at = ReadPosition(args, 1);
  const engine::TemplateRef ref{kCarTemplates + name};
  // Checked before the prototype is used below, where its rotation gives the new car the
  // template's own orientation.
  if (ref.Prototype() == nullptr) throw ConsoleError("no car template '" + name + "'");
  GameObject* car = ref.Instantiate(at, ref.Prototype()->transform().rotation());
  if (car == nullptr) throw ConsoleError("the car could not be made");
  return "spawned " + car->name() + Format(" at %.1f %.1f %.1f", at.x, at.y, at.z);
}

// Moves the player, or his car while he drives, and stops it there.
std::string Teleport(const ConsoleArgs& args) {
  args.Expect(3, "tp X Y Z");
  const Vector3 at = ReadPosition(args, 0);
  CarEnterBtn* button = CarEnterBtn::inst();
  GameObject& moved =
      button != nullptr && button->driving() && button->GetTargetCar() != nullptr ? *button->GetTargetCar() : Player();
  moved.transform().SetPosition(at);
  // Without this the body would carry its old speed and spin on from the new place.
  if (auto* body = moved.GetComponent<engine::Rigidbody>()) {
    body->SetVelocity(Vector3(0.0f));
    body->SetAngularVelocity(Vector3(0.0f));
  }
  return moved.name() + Format(" at %.1f %.1f %.1f", at.x, at.y, at.z);
}

}  // namespace

// The argument text given here is separate from the usage text in each handler's Expect call; a
// change to one has to be made in the other by hand.
void RegisterCarCommands() {
  engine::Console::Register("car nearest", "", Nearest);
  engine::Console::Register("car enter", "", Enter);
  engine::Console::Register("car exit", "", Exit);
  engine::Console::Register("car right", "", Right);
  engine::Console::Register("car damage", "N", Damage);
  engine::Console::Register("car spawn", "TEMPLATE X Y Z", Spawn);
  engine::Console::Register("tp", "X Y Z", Teleport);
}

}  // namespace game
