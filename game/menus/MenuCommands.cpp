/*
 * Registers console commands that press buttons of the main and in-game menus and answer with the
 * menu's state. Button() and MainButton() build the handlers, which look the menu up when the
 * command runs, call the given method and describe the result. Commands can therefore be
 * registered before a menu exists. A missing menu ends the command with a ConsoleError.
 */
#include "game/menus/MenuCommands.h"

#include <string>

#include "engine/core/Console.h"
#include "game/menus/GameMenu.h"
#include "game/menus/MainMenu.h"

namespace game {
namespace {

const char* StateName(GameMenu::State state) {
  switch (state) {
    case GameMenu::State::Normal: return "playing";
    case GameMenu::State::Pause: return "paused";
    case GameMenu::State::Complete: return "ended";
    case GameMenu::State::Loading: return "loading";
    case GameMenu::State::ReplayRequest: return "offering a revive";
    case GameMenu::State::ReplayDone: return "revived";
    case GameMenu::State::Sharing: return "sharing";
  }
  return "playing";
}

GameMenu& Menu() {
  GameMenu* menu = GameMenu::Instance();
  if (menu == nullptr) throw engine::ConsoleError("no in-game menu in this scene");
  return *menu;
}

std::string Describe(const GameMenu& menu) {
  std::string line = std::string("menu ") + StateName(menu.state) + ", revives left " +
                     std::to_string(menu.replaysAmount);
  // Until an end has been counted there is no result to report, and the line stops after the
  // revives: "menu paused, revives left 1".
  if (menu.endCount() > 0) {
    line += std::string(", last result ") + (menu.Won() ? "won" : "lost") + " gold " + std::to_string(menu.Gold()) +
            " xp " + std::to_string(menu.XP());
  }
  return line;
}

// A button of the menu, pressed from the console, with the state it needs.
engine::Console::Handler Button(const char* usage, void (GameMenu::*press)(), GameMenu::State needed) {
  // `usage` is captured as a pointer, so it must live as long as the handler; the string literals
  // passed below do.
  return [usage, press, needed](const engine::ConsoleArgs& a) -> std::string {
    a.Expect(0, usage);
    GameMenu& menu = Menu();
    // A command can be typed in any state, so the press is refused in a wrong one: "menu resume"
    // during play answers "menu resume needs the menu paused, it is playing".
    if (menu.state != needed) {
      throw engine::ConsoleError(std::string(usage) + " needs the menu " + StateName(needed) + ", it is " +
                                 StateName(menu.state));
    }
    (menu.*press)();
    return Describe(menu);
  };
}

const char* MainStateName(MainMenu::State state) {
  // In the order of MainMenu::State, whose value is the index: Levels is 5 and gives "levels". A
  // new state needs its name at the same position.
  static constexpr const char* kNames[] = {"start-up", "social login", "e-mail", "menu",
                                           "settings", "levels",       "loading", "exit"};
  return kNames[static_cast<int>(state)];
}

MainMenu& Main() {
  MainMenu* menu = MainMenu::Instance();
  if (menu == nullptr) throw engine::ConsoleError("no main menu in this scene");
  return *menu;
}

// Unlike Button() it asks for no particular state, so the method runs in whichever one the menu
// is; a null `press` just reports.
engine::Console::Handler MainButton(const char* usage, void (MainMenu::*press)()) {
  return [usage, press](const engine::ConsoleArgs& a) -> std::string {
    a.Expect(0, usage);
    MainMenu& menu = Main();
    if (press != nullptr) (menu.*press)();
    return std::string("main menu ") + MainStateName(menu.state);
  };
}

}  // namespace

void RegisterMenuCommands() {
  engine::Console::Register("mainmenu", "", MainButton("mainmenu", nullptr));
  engine::Console::Register("mainmenu play", "", MainButton("mainmenu play", &MainMenu::PlayButton));
  engine::Console::Register("mainmenu settings", "", MainButton("mainmenu settings", &MainMenu::SettingsButton));
  engine::Console::Register("mainmenu back", "", MainButton("mainmenu back", &MainMenu::BackButton));
  using State = GameMenu::State;
  engine::Console::Register("menu", "", [](const engine::ConsoleArgs& a) {
    a.Expect(0, "menu");
    return Describe(Menu());
  });
  engine::Console::Register("menu pause", "", Button("menu pause", &GameMenu::OnPause, State::Normal));
  // Resuming is the Back button pressed while paused, so OnBack() is tied to State::Pause here.
  engine::Console::Register("menu resume", "", Button("menu resume", &GameMenu::OnBack, State::Pause));
  engine::Console::Register("menu revive video", "",
                            Button("menu revive video", &GameMenu::RVButton_OnClick, State::ReplayRequest));
  engine::Console::Register("menu revive login", "",
                            Button("menu revive login", &GameMenu::FBButton_OnClick, State::ReplayRequest));
  engine::Console::Register("menu restart", "", Button("menu restart", &GameMenu::OnRestart, State::Complete));
  engine::Console::Register("menu quit", "", Button("menu quit", &GameMenu::OnMenu, State::Complete));
}

}  // namespace game
