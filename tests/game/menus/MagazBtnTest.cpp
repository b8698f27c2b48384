/*
 * Tests that one button opens and shuts a panel in turn while the other only shuts it, with both
 * pointing at the same object.
 */
#include "app/Modules.h"
#include "engine/core/GameObject.h"
#include "game/menus/CloseMagazeBtn.h"
#include "game/menus/MagazBtn.h"
#include "tests/engine/core/TestSupport.h"

namespace {

using engine::GameObject;

class MagazBtnTest : public coretest::RuntimeTest {
protected:
  MagazBtnTest() { app::RegisterModules(); }
};

TEST_F(MagazBtnTest, TheOpenButtonTogglesThePanelAndTheCloseButtonShutsIt) {
  GameObject* panel = GameObject::Create("Magaz");
  panel->SetActive(false);
  auto* open = GameObject::Create("Open")->AddComponent<game::MagazBtn>();
  auto* close = GameObject::Create("Close")->AddComponent<game::CloseMagazeBtn>();
  open->magaz = panel;
  close->magaz = panel;
  Step();
  open->OnClick();
  EXPECT_TRUE(panel->activeSelf());
  open->OnClick();
  EXPECT_FALSE(panel->activeSelf()) << "pressed twice leaves it as it was";
  open->OnClick();
  close->ClickBtn();
  EXPECT_FALSE(panel->activeSelf());
  // The panel is already shut here: closing must leave it so, where a toggle would open it again.
  close->ClickBtn();
  EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
