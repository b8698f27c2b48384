/*
 * Turns the player's input into calls on the ThirdPersonCharacter of the same object. Update reads
 * button presses and releases and keeps the jump wish in m_Jump; FixedUpdate reads the movement
 * axes, turns them to the camera's heading and hands both to Move. Update also samples the
 * position to add up the distance covered, and the enable and disable hooks maintain the list of
 * live controls.
 */
#include "game/character/ThirdPersonUserControl.h"

#include "engine/core/EngineSystem.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/DeveloperMode.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "game/character/RagdollHelper.h"
#include "game/character/ThirdPersonCharacter.h"
#include "game/progress/Dostizhenia.h"

namespace game {

using engine::Vector3;

engine::GameObject* FindMainCamera() {
  if (engine::Camera* camera = engine::Camera::main()) return &camera->gameObject();
  engine::Log::Warning(
      "Warning: no main camera found. Third person character needs a Camera tagged \"MainCamera\", for "
      "camera-relative controls.");
  return nullptr;
}

// Pitch is dropped from the view direction and the rest scaled back to length one, so looking down
// does not slow the walk: (0, -0.6, 0.8) becomes (0, 0, 1). A view straight up or down leaves no
// heading, and the forward part is then zero.
Vector3 CameraRelativeMove(const engine::GameObject* camera, float forward, float sideways, Vector3& camForward) {
  if (camera == nullptr) return forward * Vector3(0.0f, 0.0f, 1.0f) + sideways * Vector3(1.0f, 0.0f, 0.0f);
  const engine::Transform& t = camera->transform();
  Vector3 flat = t.forward();
  flat.y = 0.0f;
  camForward = glm::length(flat) > 1e-6f ? glm::normalize(flat) : Vector3(0.0f);
  return forward * camForward + sideways * t.right();
}

void ThirdPersonUserControl::Fields(engine::FieldVisitor& v) { v("interval", interval); }

void ThirdPersonUserControl::Awake() { m_Character = GetComponent<ThirdPersonCharacter>(); }

namespace {

// One list per runtime, as the fighters' is: a runtime made while another
// lives (a test's, the next game's) never answers with the other's controls.
struct EnabledControls final : engine::EngineSystem {
  std::vector<ThirdPersonUserControl*> controls;
};

std::vector<ThirdPersonUserControl*>& EnabledList() {
  return engine::Runtime::Current().System<EnabledControls>().controls;
}

}  // namespace

const std::vector<ThirdPersonUserControl*>& ThirdPersonUserControl::Enabled() { return EnabledList(); }

void ThirdPersonUserControl::OnEnable() {
  EnabledList().push_back(this);
  last_pos = Vector3(0.0f);
}

// The list holds raw pointers, so a control must leave it before it is destroyed.
void ThirdPersonUserControl::OnDisable() { std::erase(EnabledList(), this); }

void ThirdPersonUserControl::Start() {
  m_Cam = FindMainCamera();
  last_pos = Vector3(0.0f);
}

void ThirdPersonUserControl::Update() {
  t1 += engine::Time::deltaTime();
  if (t1 > interval) {
    t1 = 0.0f;
    const Vector3 position = transform().position();
    // Zero stands for no sample yet: the first sample after enabling is only stored, not measured
    // from the origin. Later, 5 units between two samples add 0.005.
    if (last_pos != Vector3(0.0f)) Dostizhenia::AddKmPeshkom(glm::length(position - last_pos) / 1000.0f);
    last_pos = position;
  }
  ThirdPersonCharacter* character = m_Character.Get();
  if (character == nullptr) return;
  RagdollHelper* ragdoll = character->m_ragdolThis.Get();
  const bool down = ragdoll != nullptr && ragdoll->ragdolled();
  if (engine::Input::GetButtonDown("Jump") && !down && character->staminaParam > 0.05f) m_Jump = true;
  // Runs after the press check, so a release or low stamina in the same frame wins. Once cleared,
  // the flag needs a new press, even if stamina recovers while the button is held.
  if (character->staminaParam < 0.05f || engine::Input::GetButtonUp("Jump")) m_Jump = false;
  if (ragdoll != nullptr && engine::DeveloperMode::enabled() && engine::Input::GetKeyDown("E")) {
    ragdoll->SetRagdolled(!ragdoll->ragdolled());
  }
  if (engine::Input::GetButtonDown("Fire1")) character->Attake();
  if (engine::Input::GetButtonUp("Fire1")) character->StopAttake();
  if (engine::Input::GetButtonDown("NextWeapon")) character->NextWeapon();
}

void ThirdPersonUserControl::FixedUpdate() {
  ThirdPersonCharacter* character = m_Character.Get();
  if (character == nullptr) return;
  const float h = engine::Input::GetAxis("Horizontal");
  const float v = engine::Input::GetAxis("Vertical");
  m_Move = CameraRelativeMove(m_Cam.Get(), v, h, m_CamForward);
  character->Move(m_Move, false, m_Jump);
}

}  // namespace game
