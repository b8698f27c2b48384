#pragma once

#include <string>

namespace engine {
class Canvas;
class GameObject;
class Text;
class Transform;
struct TemplateRef;
}  // namespace engine

namespace game {

// What the statistics, shop, card and leaderboard windows share: the back
// key reaches only the window on top, opening one stops the game, and their
// lists are rebuilt from a row template every time they show.

// True in the frame the back key (Escape) went down, if `canvas` is the top
// window.
bool BackKeyOnTop(const engine::Canvas* canvas);

// A window that stops the game sets the pause when it opens; the menus or,
// with no window left, the HUD let the game run again.
void PauseGame();

// Hides every entry under `container` at once (so the layout of this frame
// never shows old and new rows together), then destroys them.
void ClearList(engine::Transform& container);

// A new entry from `rowTemplate` under `container`, at unit scale and
// shown; null (the template logs) when the template is missing.
engine::GameObject* AddListEntry(const engine::TemplateRef& rowTemplate, engine::Transform& container);

// Null-safe label write.
void SetLabel(engine::Text* label, std::string text);

}  // namespace game
