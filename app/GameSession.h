#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "engine/core/Runtime.h"

namespace app {

// One run of the game, the same for the headless loop and the window: sets
// up content, the random seed, the save store and every module, loads the
// first scene, runs the --exec commands after the first frame, and shuts
// down with the application-quit notice (the game saves there).
class GameSession {
public:
  explicit GameSession(AppOptions options);
  ~GameSession();

  // False (with `error`) when the game cannot start.
  bool Start(std::string& error);
  void Frame(double seconds);
  bool ShouldQuit() const;
  void Shutdown();

  // The --exec commands that failed: a script with one must not exit 0.
  int failedCommands() const { return failedCommands_; }
  engine::Runtime& runtime() { return *runtime_; }
  const AppOptions& options() const { return options_; }
  // Where the save store and the player's own settings files live.
  std::filesystem::path DataDir() const;

private:
  void RunExecs();

  AppOptions options_;
  std::unique_ptr<engine::Runtime> runtime_;
  int framesRun_ = 0;
  int failedCommands_ = 0;
  bool execsDone_ = false;
  bool shutDown_ = false;
};

}  // namespace app
