#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine {
class AudioSource;
class Canvas;
class Image;
class Text;
}  // namespace engine

namespace game {

// The intro comic: full-screen pages with a caption each, read once per
// device. While it is open the game stands still and the music is silent;
// a tap, a click, Space or Return turns the page and the back key skips the
// rest. It opens as the top window so that the screens under it neither
// take the back key nor unpause the game.
class ComixScript : public engine::Component {
public:
  // Set to 1 when the comic has been read (or skipped) on this device.
  static constexpr const char* kShownKey = "ComisShown";

  engine::Ref<engine::GameObject> back;
  engine::Ref<engine::Image> comixImage;
  engine::Ref<engine::Text> comixText;
  std::vector<engine::Sprite> comixSprites;
  std::vector<std::string> comixTexts;
  int currentComixID = -1;
  engine::Ref<engine::AudioSource> aS;
  bool comixShown = false;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  void NextComix();
  void EndComix();
  void ShowComix();
  void LoadComix();
  void SaveComix();

private:
  bool ended_ = false;
  engine::Ref<engine::Canvas> canvas_;
};

}  // namespace game
