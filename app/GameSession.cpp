#include "app/GameSession.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/Modules.h"
#include "engine/core/Console.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/platform/DeveloperMode.h"
#include "engine/platform/KeyValueStore.h"
#include "game/menus/StartupSettings.h"
#include "game/ui/SaveNotice.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// content/ next to the source tree the executable was built from, unless
// HEROCITY_CONTENT_DIR says otherwise; an installed game finds it beside bin/.
fs::path FindContentRoot() {
  if (const char* env = std::getenv("HEROCITY_CONTENT_DIR"); env && *env) return env;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    for (const fs::path& candidate : {exe.parent_path() / "../../content", exe.parent_path() / "../content"}) {
      if (fs::is_directory(candidate / "scenes", ec)) return fs::weakly_canonical(candidate, ec);
    }
  }
  return HEROCITY_CONTENT_DIR;
}

}  // namespace

// --data-dir, then HEROCITY_DATA_DIR, then the user's data folder.
fs::path GameSession::DataDir() const {
  const std::string& option = options_.dataDir;
  if (!option.empty()) return option;
  if (const char* env = std::getenv("HEROCITY_DATA_DIR"); env && *env) return env;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "herocity";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/herocity";
  return "herocity-data";
}

GameSession::GameSession(AppOptions options) : options_(std::move(options)) {}

GameSession::~GameSession() { Shutdown(); }

bool GameSession::Start(std::string& error) {
  engine::Resources::SetRoot(FindContentRoot());
  engine::DeveloperMode::Set(options_.dev);
  const std::uint64_t seed =
      options_.seedGiven ? options_.seed
                         : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  engine::Random::Seed(seed);

  // A save that cannot be written opens read-only, and one that cannot be
  // opened leaves the game on a memory store (the store logs why); neither
  // stops the start, the player is told once the scene is up.
  engine::KeyValueStore::Open(DataDir());

  runtime_ = std::make_unique<engine::Runtime>();
  runtime_->SetFrameSeconds(options_.frameTime);
  RegisterModules();

  engine::SceneManager& scenes = runtime_->scenes();
  if (!scenes.LoadBuildList() || scenes.buildList().empty()) {
    error = "no scene build list in " + engine::Resources::Root().string() + "/scenes/build.json";
    return false;
  }
  const std::string scene = options_.scene.empty() ? scenes.buildList().front() : options_.scene;
  if (!scenes.LoadScene(scene)) {
    error = "cannot load scene '" + scene + "'";
    return false;
  }
  // On screen once the first scene is up, so the player knows before playing.
  game::SaveNotice::ShowIfNotSaving(engine::KeyValueStore::Instance());
  return true;
}

void GameSession::Frame(double seconds) {
  // The player's language and volumes hold from the first frame on; applied
  // here rather than in Start, so that a start that fails (no display)
  // says only why.
  if (framesRun_ == 0) game::ApplyStartupSettings();
  runtime_->Frame(seconds);
  ++framesRun_;
  if (!execsDone_) RunExecs();
}

void GameSession::RunExecs() {
  execsDone_ = true;
  for (const std::string& line : options_.execs) {
    if (runtime_->quitRequested()) break;
    const engine::ConsoleResult result = engine::Console::Run(line);
    if (result.failed) ++failedCommands_;
    std::printf("%s\n", result.line.c_str());
    std::fflush(stdout);
  }
}

bool GameSession::ShouldQuit() const {
  if (runtime_->quitRequested()) return true;
  if (options_.frames >= 0 && framesRun_ >= options_.frames) return true;
  // A scripted headless run ends after its last command.
  return options_.headless && options_.frames < 0 && !options_.execs.empty() && execsDone_;
}

void GameSession::Shutdown() {
  if (shutDown_ || !runtime_) return;
  shutDown_ = true;
  runtime_->NotifyApplicationQuit();
  runtime_.reset();
}

}  // namespace app
