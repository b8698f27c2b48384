#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

namespace game {

enum class CollectionUIState { NOVIS = 0, MAIN = 1 };

// The card collection window: one tile per card of the catalogue, rebuilt
// every time it shows. Hidden, not destroyed, when it closes.
class CollectionUI : public engine::Component {
public:
  static constexpr const char* kTemplate = "templates/ui/CollectionUI";

  engine::Ref<engine::GameObject> mainWindow;
  engine::Ref<engine::GameObject> itemsContainer;
  engine::TemplateRef collectionItemButtonTemplate;
  engine::Ref<engine::Button> closeButton;

  static CollectionUI* Instance() { return instance_.Get(); }
  // The window of the scene, else one made from its template; null when
  // the template is missing (logged).
  static CollectionUI* FindOrCreate();
  static void ShowStatic();
  static void CloseStatic();

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;

  void Show();
  void Close();
  CollectionUIState state() const { return state_; }

  int GetIndexItem(std::string_view id) const;
  bool isAccessOpen(std::string_view id) const;

private:
  void SetState(CollectionUIState state);
  void Rebuild();

  static inline engine::Ref<CollectionUI> instance_;
  CollectionUIState state_ = CollectionUIState::NOVIS;
  engine::Ref<engine::Canvas> canvas_;
  engine::Subscription closeClick_;
};

}  // namespace game
