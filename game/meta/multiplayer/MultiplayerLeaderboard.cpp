/*
 * Creates the board's lines once, when the component starts. LoadKey takes the finished texts from
 * BuildLeaderboardRows, makes one template instance per row under textTable and fills its cells by
 * child name. Those names must match the template's, since a cell that is not found is skipped
 * silently.
 */
#include "game/meta/multiplayer/MultiplayerLeaderboard.h"

#include <string>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/multiplayer/LeaderboardRows.h"
#include "game/meta/multiplayer/Users.h"

namespace game {
namespace {

// Reaches direct children; anything deeper keeps its scale.
void UnitScale(engine::Transform& t) {
  for (engine::Transform* child : t.children()) child->SetLocalScale(engine::Vector3(1.0f));
}

// The first child with the name ends the search, whether or not it carries a Text.
void FillCell(engine::GameObject& row, const char* cell, const std::string& text) {
  for (engine::Transform* child : row.transform().children()) {
    if (child->gameObject().name() != cell) continue;
    if (auto* label = child->gameObject().GetComponent<engine::Text>()) label->SetText(text);
    return;
  }
}

}  // namespace

void MultiplayerLeaderboard::Fields(engine::FieldVisitor& v) { v("textTable", textTable); }

void MultiplayerLeaderboard::Start() { LoadKey(); }

// Lines are appended and old ones are not removed, so a second call would put another nine below
// the first.
void MultiplayerLeaderboard::LoadKey() {
  const auto rows = Multiplayer::BuildLeaderboardRows(Multiplayer::Users::Instance());
  const engine::GameObject* prototype = engine::Resources::LoadTemplate(kRowTemplate);
  engine::GameObject* table = textTable.Get();
  for (const Multiplayer::LeaderboardRow& row : rows) {
    // Tested per row, so a missing template or table logs one error for each of the nine rows and
    // the function still reaches its end.
    if (prototype == nullptr || table == nullptr) {
      engine::Log::Error(std::string("leaderboard row template '") + kRowTemplate + "' is missing; row not shown");
      continue;
    }
    engine::GameObject* line = engine::Instantiate(*prototype, &table->transform());
    line->transform().SetLocalScale(engine::Vector3(1.0f));
    UnitScale(line->transform());
    FillCell(*line, "Nick", row.nick);
    FillCell(*line, "Levels", row.levels);
    FillCell(*line, "Score", row.score);
    // This holds for the "..." gap row, whose Levels cell would otherwise show a picture beside an
    // empty text.
    if (!row.levelPicture) {
      for (engine::Transform* child : line->transform().children()) {
        if (child->gameObject().name() != "Levels") continue;
        if (auto* picture = child->gameObject().GetComponentInChildren<engine::Image>(true)) {
          picture->gameObject().SetActive(false);
        }
      }
    }
  }
  UnitScale(transform());
}

}  // namespace game
