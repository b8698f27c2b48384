#include "game/menus/LevelLoader.h"

#include "engine/core/Fields.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/locale/XLocalization.h"
#include "game/menus/RandomText.h"

namespace game {
namespace {

constexpr float kHeldBack = 0.9f;

}  // namespace

void LevelLoader::Fields(engine::FieldVisitor& v) {
  v("loadingBar", loadingBar);
  v("loadingText", loadingText);
}

void LevelLoader::Awake() { instance_ = this; }

void LevelLoader::LoadLevel(std::string_view sceneName, bool delayed) {
  load_ = engine::Runtime::Current().scenes().LoadSceneAsync(sceneName);
  delayed_ = delayed;
  waitingForTouch_ = false;
  if (load_ && delayed) load_->allowSceneActivation = false;
}

float LevelLoader::progress() const { return load_ ? load_->progress() : 0.0f; }

// Runs every frame rather than at the end of it: the bar shows the progress
// the loads advanced to at the end of the frame before, one frame late.
void LevelLoader::Update() {
  if (!load_ || load_->isDone()) return;
  if (engine::Image* bar = loadingBar.Get()) bar->SetFillAmount(load_->progress());
  if (!delayed_ || load_->progress() < kHeldBack) return;
  if (!waitingForTouch_) {
    waitingForTouch_ = true;
    if (engine::Image* bar = loadingBar.Get()) bar->SetFillAmount(1.0f);
    if (engine::Text* text = loadingText.Get()) {
      // The tips would write over the call to touch.
      if (auto* tips = text->GetComponent<RandomText>()) tips->Stop();
      text->SetText(XLocalization::Get("TouchToStart"));
    }
  }
  const bool touched = engine::Input::touchCount() > 0 || engine::Input::GetMouseButtonDown(0) ||
                       engine::Input::GetKeyDown("Return") || engine::Input::GetKeyDown("Space");
  if (touched) load_->allowSceneActivation = true;
}

}  // namespace game
