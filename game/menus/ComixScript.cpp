/*
 * Runs a paged comic that stops time and music while it is open. Start silences the music, freezes
 * the time scale and checks the stored flag; then Update turns pages through NextComix until the
 * pages run out or Escape is pressed. Both endings, and a comic already seen, go through EndComix,
 * which undoes the freeze and destroys the object.
 */
#include "game/menus/ComixScript.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/locale/XLocalization.h"
#include "game/ui/UIManager.h"

namespace game {
namespace {

// A touch screen's taps arrive as fingers, not as the mouse button.
bool FirstFingerWentDown() {
  for (int i = 0; i < engine::Input::touchCount(); ++i) {
    const engine::Touch touch = engine::Input::GetTouch(i);
    if (touch.fingerId == 0 && touch.phase == engine::TouchPhase::Began) return true;
  }
  return false;
}

}  // namespace

void ComixScript::Fields(engine::FieldVisitor& v) {
  v("back", back);
  v("comixImage", comixImage);
  v("comixText", comixText);
  v("comixSprites", comixSprites);
  v("comixTexts", comixTexts);
  v("currentComixID", currentComixID);
  v("aS", aS);
  v("comixShown", comixShown);
}

void ComixScript::Start() {
  if (engine::GameObject* music = engine::GameObject::Find("MMusic")) {
    aS = music->GetComponent<engine::AudioSource>();
    if (engine::AudioSource* source = aS.Get()) source->Stop();
  }
  engine::Time::SetTimeScale(0.0f);
  LoadComix();
  // The music and the time scale were already stopped above, so even a comic that never opens must
  // leave through EndComix.
  if (comixShown) {
    EndComix();
    return;
  }
  canvas_ = GetComponent<engine::Canvas>();
  if (engine::Canvas* canvas = canvas_.Get()) UIManager::SetToFront(*canvas);
  // NextComix increments before it shows, so -1 makes page 0 the first.
  currentComixID = -1;
  NextComix();
  // With no sprites NextComix has already ended the comic, and the panel must stay hidden.
  if (!ended_) ShowComix();
}

void ComixScript::Update() {
  if (ended_) return;
  using engine::Input;
  if (Input::GetKeyDown("Escape")) {
    EndComix();
    return;
  }
  // One condition for all the inputs, so a tap that also counts as a click turns one page, not
  // two.
  if (Input::GetMouseButtonDown(0) || FirstFingerWentDown() || Input::GetKeyDown("Space") ||
      Input::GetKeyDown("Return")) {
    NextComix();
  }
}

void ComixScript::NextComix() {
  if (ended_) return;
  ++currentComixID;
  const auto pages = static_cast<int>(comixSprites.size());
  // With three sprites, ids 0 to 2 show pages and the step to 3 ends the comic.
  if (currentComixID >= pages) {
    EndComix();
    return;
  }
  if (engine::Image* image = comixImage.Get()) image->sprite = comixSprites[currentComixID];
  // A page without its own caption key shows no caption rather than a stale one.
  const bool hasCaption = currentComixID < static_cast<int>(comixTexts.size());
  if (engine::Text* text = comixText.Get())
    text->SetText(hasCaption ? XLocalization::Get(comixTexts[currentComixID]) : "");
}

void ComixScript::EndComix() {
  if (ended_) return;
  // Set first, so later calls to EndComix, NextComix or Update do nothing.
  ended_ = true;
  comixShown = true;
  SaveComix();
  engine::Time::SetTimeScale(1.0f);
  if (engine::AudioSource* source = aS.Get()) source->Play();
  if (engine::Canvas* canvas = canvas_.Get()) UIManager::Remove(*canvas);
  engine::Destroy(&gameObject());
}

void ComixScript::ShowComix() {
  if (engine::GameObject* panel = back.Get()) panel->SetActive(true);
}

// Only a stored 1 counts as read; a missing key falls back to 0.
void ComixScript::LoadComix() { comixShown = engine::KeyValueStore::Instance().GetInt(kShownKey, 0) == 1; }

void ComixScript::SaveComix() { engine::KeyValueStore::Instance().SetInt(kShownKey, 1); }

}  // namespace game
