// Every button press of the game's screens clicks.

#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/game/ui/WindowsFixture.h"

namespace {

// Builds real buttons and looks up the click sources they start. The tests see a sound only as an
// AudioSource playing the clip named ui_click, so nothing in the audio system is replaced.
class ClickSound : public windowstest::WindowsTest {
protected:
  engine::Button* MakeButton(const std::string& name, bool interactable) {
    // Each button gets a canvas of its own, so OK sits under OKCanvas and the two buttons share no
    // parent.
    engine::GameObject* canvas = engine::GameObject::Create(name + "Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* go = engine::GameObject::Create(name, &canvas->transform());
    go->AddComponent<engine::RectTransform>();
    go->AddComponent<engine::Image>();
    auto* button = go->AddComponent<engine::Button>();
    button->SetInteractable(interactable);
    return button;
  }
  static std::vector<engine::AudioSource*> Clicks() {
    std::vector<engine::AudioSource*> found;
    for (engine::AudioSource* source : engine::FindObjectsOfType<engine::AudioSource>()) {
      // The null test must come first, since a source without a clip has no name to read. The
      // isPlaying test leaves out idle sources that hold the same clip.
      if (source->clip() != nullptr && source->clip()->name() == "ui_click" && source->isPlaying()) {
        found.push_back(source);
      }
    }
    return found;
  }
};

TEST_F(ClickSound, APressedButtonClicksAtTheEffectsVolumeAndAGreyedOneIsSilent) {
  // A quarter differs from full volume, so the later check proves that the source took this
  // setting.
  game::AppInfo::Instance().SetSoundVolume(0.25f);
  engine::Button* ok = MakeButton("OK", true);
  engine::Button* greyed = MakeButton("Greyed", false);
  int clicked = 0;
  engine::Subscription s = ok->onClick.Subscribe([&] { ++clicked; });
  Step();
  engine::UiSystem& ui = runtime_.System<engine::UiSystem>();
  ui.Click(greyed->gameObject());  // refused: it takes no pointer
  EXPECT_TRUE(Clicks().empty());
  ASSERT_TRUE(ui.Click(ok->gameObject()));
  EXPECT_EQ(clicked, 1);
  const std::vector<engine::AudioSource*> clicks = Clicks();
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_FLOAT_EQ(clicks[0]->volume(), 0.25f);
  EXPECT_FLOAT_EQ(clicks[0]->spatialBlend(), 0.0f);
}

}  // namespace
