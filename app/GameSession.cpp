#include "app/GameSession.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/Modules.h"
#include "app/ReplayChecks.h"
#include "engine/core/Console.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/platform/DeveloperMode.h"
#include "engine/platform/Input.h"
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
  if (!options_.replay.empty() && !LoadReplay(error)) return false;
  engine::DeveloperMode::Set(options_.dev);
  const std::uint64_t seed =
      options_.seedGiven ? options_.seed
                         : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  engine::Random::Seed(seed);

  engine::ReplayHeader header;
  if (player_) {
    // A replay starts from the recorded progress and never writes over the
    // player's own save.
    engine::KeyValueStore::OpenInMemory();
    if (!FillStore(engine::KeyValueStore::Instance(), player_->header())) {
      error = "cannot set up the recorded save store for the replay";
      return false;
    }
  } else {
    // A save that cannot be written opens read-only, and one that cannot be
    // opened leaves the game on a memory store (the store logs why); neither
    // stops the start, the player is told once the scene is up.
    engine::KeyValueStore::Open(DataDir());
    if (!options_.record.empty()) {
      header.seed = seed;
      header.store = ListStore(engine::KeyValueStore::Instance());
      header.storeSaving = engine::KeyValueStore::Instance().IsSaving();
    }
  }

  runtime_ = std::make_unique<engine::Runtime>();
  runtime_->SetFrameSeconds(options_.frameTime);
  RegisterModules();

  engine::SceneManager& scenes = runtime_->scenes();
  if (!scenes.LoadBuildList() || scenes.buildList().empty()) {
    error = "no scene build list in " + engine::Resources::Root().string() + "/scenes/build.json";
    return false;
  }
  const std::string scene = options_.scene.empty() ? scenes.buildList().front() : options_.scene;
  if (!options_.record.empty() && !StartRecording(scene, std::move(header), error)) return false;
  if (player_) runtime_->System<engine::InputSystem>().SetFrameHook(player_.get());
  if (!scenes.LoadScene(scene)) {
    error = "cannot load scene '" + scene + "'";
    return false;
  }
  // On screen once the first scene is up, so the player knows before
  // playing; a replay shows it when the recorded run did.
  if (!player_ || !player_->header().storeSaving) game::SaveNotice::ShowIfNotSaving(engine::KeyValueStore::Instance());
  return true;
}

bool GameSession::LoadReplay(std::string& error) {
  std::optional<engine::InputRecording> recording = engine::InputRecording::Load(options_.replay, error);
  if (!recording) return false;
  const std::uint64_t content = engine::HashContentTree(engine::Resources::Root(), error);
  if (!error.empty()) return false;
  if (content != recording->header.contentVersion) {
    char versions[96];
    std::snprintf(versions, sizeof versions, "content version %016llx, this game has %016llx",
                  static_cast<unsigned long long>(recording->header.contentVersion),
                  static_cast<unsigned long long>(content));
    error =
        "the recording " + options_.replay + " was made with other content (" + versions + "); it cannot be replayed";
    return false;
  }
  const engine::ReplayHeader& h = recording->header;
  options_.seed = h.seed;
  options_.seedGiven = true;
  options_.scene = h.scene;
  options_.dev = h.developerMode;
  options_.frameTime = h.frameSeconds;
  player_ = std::make_unique<engine::InputPlayer>(
      std::move(*recording), [this] { return Checksum(); },
      [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
      });
  return true;
}

bool GameSession::StartRecording(const std::string& scene, engine::ReplayHeader header, std::string& error) {
  header.contentVersion = engine::HashContentTree(engine::Resources::Root(), error);
  if (!error.empty()) return false;
  header.scene = scene;
  header.frameSeconds = options_.frameTime;
  header.developerMode = options_.dev;
  recorder_ = engine::InputRecorder::Create(
      options_.record, header, [this] { return Checksum(); }, error);
  if (!recorder_) return false;
  runtime_->System<engine::InputSystem>().SetFrameHook(recorder_.get());
  // A line run from inside a frame comes from the game itself, which runs
  // it again on replay.
  engine::Console::SetLineObserver([this](std::string_view line) {
    if (!runtime_->inFrame()) recorder_->RecordCommand(line);
  });
  return true;
}

engine::WorldChecksum GameSession::Checksum() const {
  return ComputeWorldChecksum(*runtime_, engine::KeyValueStore::Instance());
}

void GameSession::Frame(double seconds) {
  // The player's language and volumes hold from the first frame on; applied
  // here rather than in Start, so that a start that fails (no display)
  // says only why.
  if (!settingsApplied_) {
    game::ApplyStartupSettings();
    settingsApplied_ = true;
  }
  if (player_) {
    PlayNext();
    return;
  }
  if (recorder_) recorder_->BeginFrame(seconds);
  runtime_->Frame(seconds);
  ++framesRun_;
  if (!execsDone_) RunExecs();
}

void GameSession::PlayNext() {
  using Step = engine::InputPlayer::Step;
  while (!runtime_->quitRequested() && player_->Next() == Step::Command) {
    const std::string result = engine::Console::Execute(player_->BeginCommand());
    player_->EndCommand();
    std::printf("%s\n", result.c_str());
    std::fflush(stdout);
  }
  if (runtime_->quitRequested()) return;
  if (player_->Next() == Step::Frame) {
    runtime_->Frame(player_->NextFrameSeconds());
    ++framesRun_;
  } else {
    replayEnded_ = true;
  }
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
  if (player_) return replayEnded_;
  if (options_.frames >= 0 && framesRun_ >= options_.frames) return true;
  // A scripted headless run ends after its last command.
  return options_.headless && options_.frames < 0 && !options_.execs.empty() && execsDone_;
}

void GameSession::Shutdown() {
  if (shutDown_ || !runtime_) return;
  shutDown_ = true;
  runtime_->NotifyApplicationQuit();
  FinishRecordingOrReplay();
  runtime_.reset();
}

void GameSession::FinishRecordingOrReplay() {
  if (!recorder_ && !player_) return;
  engine::Console::SetLineObserver(nullptr);
  runtime_->System<engine::InputSystem>().SetFrameHook(nullptr);
  // After the quit notice, so the saves made there are compared too.
  const engine::WorldChecksum final = Checksum();
  if (recorder_) {
    std::string error;
    if (recorder_->Finish(final, error)) {
      std::printf("recorded %d frames to %s\n", recorder_->frames(), options_.record.c_str());
    } else {
      std::fprintf(stderr, "herocity: %s\n", error.c_str());
      exitCode_ = 1;
    }
    recorder_.reset();
  }
  if (player_ && player_->Finish(final) != engine::InputPlayer::Outcome::Matched) exitCode_ = 1;
  std::fflush(stdout);
}

}  // namespace app
