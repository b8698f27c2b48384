#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AsyncLoad;
class Image;
class Text;
}  // namespace engine

namespace game {

// Loads scenes in the background while a bar fills with the progress. A
// delayed load holds the new scene back at 90 % until a touch, a click,
// Return or Space.
class LevelLoader : public engine::Component {
public:
  engine::Ref<engine::Image> loadingBar;
  engine::Ref<engine::Text> loadingText;

  static LevelLoader* Instance() { return instance_.Get(); }

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;

  void LoadLevel(std::string_view sceneName, bool delayed);
  // The running load's progress, 0 to 1; 0 when none runs.
  float progress() const;

private:
  std::shared_ptr<engine::AsyncLoad> load_;
  bool delayed_ = false;
  bool waitingForTouch_ = false;
  static inline engine::Ref<LevelLoader> instance_;
};

}  // namespace game
