/*
 * Shows and hides one shared window and fills it with card tiles. The static calls get the window
 * through FindOrCreate, which caches it in instance_; Show and Close then go through SetState,
 * which keeps state_, the panel and the tiles in step. Showing pauses the game, but closing does
 * not lift the pause: Hud::Update does that once no canvas is on top. The index and access queries
 * pass straight to the catalogue.
 */
#include "game/meta/cards/CollectionUI.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/meta/MetaWindow.h"
#include "game/meta/cards/Collection.h"
#include "game/meta/cards/CollectionItemButton.h"
#include "game/ui/UIManager.h"
#include "game/ui/WindowTemplate.h"

namespace game {

void CollectionUI::Fields(engine::FieldVisitor& v) {
  v("mainWindow", mainWindow);
  v("itemsContainer", itemsContainer);
  v("collectionItemButtonTemplate", collectionItemButtonTemplate);
  v("closeButton", closeButton);
}

CollectionUI* CollectionUI::FindOrCreate() {
  // The scene is searched before the template is used, so a window already placed there is not
  // doubled. The cached reference is tested first on each call, and the search runs again if it is
  // empty.
  if (!instance_) instance_ = engine::FindObjectOfType<CollectionUI>(true);
  if (!instance_) {
    engine::GameObject* made = OpenWindowTemplate(kTemplate);
    if (made != nullptr) instance_ = made->GetComponentInChildren<CollectionUI>(true);
  }
  return instance_.Get();
}

void CollectionUI::ShowStatic() {
  if (CollectionUI* window = FindOrCreate()) window->Show();
}

void CollectionUI::CloseStatic() {
  if (CollectionUI* window = FindOrCreate()) window->Close();
}

void CollectionUI::Awake() {
  canvas_ = WindowCanvas(transform().root().gameObject());
  if (engine::Button* button = closeButton.Get()) closeClick_ = button->onClick.Subscribe([this] { Close(); });
  // A window made from the template shows only when asked.
  if (state_ == CollectionUIState::NOVIS) {
    if (engine::GameObject* panel = mainWindow.Get()) panel->SetActive(false);
  }
}

void CollectionUI::Show() {
  if (engine::Canvas* canvas = canvas_.Get()) UIManager::SetToFront(*canvas);
  SetState(CollectionUIState::MAIN);
  PauseGame();
}

void CollectionUI::Close() {
  if (engine::Canvas* canvas = canvas_.Get()) UIManager::Remove(*canvas);
  SetState(CollectionUIState::NOVIS);
}

void CollectionUI::SetState(CollectionUIState state) {
  state_ = state;
  if (engine::GameObject* panel = mainWindow.Get()) panel->SetActive(state == CollectionUIState::MAIN);
  // Runs even when the window was already in MAIN, so calling Show again refreshes the tiles from
  // the store.
  if (state == CollectionUIState::MAIN) Rebuild();
}

void CollectionUI::Rebuild() {
  engine::GameObject* list = itemsContainer.Get();
  if (list == nullptr) return;
  engine::Transform& container = list->transform();
  // Old tiles go first; otherwise each showing would add another full set below them.
  ClearList(container);
  for (const CollectionItem& card : Collection::Instance().items) {
    engine::GameObject* tile = AddListEntry(collectionItemButtonTemplate, container);
    // The remaining cards would use the same template, so the first failure ends the build.
    if (tile == nullptr) return;
    if (auto* button = tile->GetComponent<CollectionItemButton>()) button->Setup(card);
  }
}

void CollectionUI::Update() {
  // The state test comes first so that a hidden window does not act on the back key.
  if (state_ == CollectionUIState::MAIN && BackKeyOnTop(canvas_.Get())) Close();
}

int CollectionUI::GetIndexItem(std::string_view id) const { return Collection::Instance().GetIndexItem(id); }

bool CollectionUI::isAccessOpen(std::string_view id) const { return Collection::Instance().isAccessOpen(id); }

}  // namespace game
