#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "engine/core/Runtime.h"
#include "engine/platform/InputPlayer.h"
#include "engine/platform/InputRecorder.h"

namespace app {

// One run of the game, the same for the headless loop and the window: sets
// up content, the random seed, the save store and every module, loads the
// first scene, runs the --exec commands after the first frame, and shuts
// down with the application-quit notice (the game saves there). With
// --record it writes the run's input as it goes; with --replay the
// recording drives the frames and their input instead of the devices.
class GameSession {
public:
  explicit GameSession(AppOptions options);
  ~GameSession();

  // False (with `error`) when the game cannot start.
  bool Start(std::string& error);
  // One frame of `seconds`; a replay runs its next recorded frame (and the
  // console commands before it) whatever `seconds` says.
  void Frame(double seconds);
  bool ShouldQuit() const;
  void Shutdown();
  // Non-zero when a recording could not be written or a replay did not
  // match; known after Shutdown.
  int exitCode() const { return exitCode_; }
  bool replaying() const { return player_ != nullptr; }

  // The --exec commands that failed: a script with one must not exit 0.
  int failedCommands() const { return failedCommands_; }
  engine::Runtime& runtime() { return *runtime_; }
  const AppOptions& options() const { return options_; }
  // Where the save store and the player's own settings files live.
  std::filesystem::path DataDir() const;

private:
  void RunExecs();
  bool LoadReplay(std::string& error);
  bool StartRecording(const std::string& scene, engine::ReplayHeader header, std::string& error);
  void PlayNext();
  engine::WorldChecksum Checksum() const;
  void FinishRecordingOrReplay();

  AppOptions options_;
  std::unique_ptr<engine::Runtime> runtime_;
  std::unique_ptr<engine::InputRecorder> recorder_;
  std::unique_ptr<engine::InputPlayer> player_;
  int framesRun_ = 0;
  bool settingsApplied_ = false;
  int failedCommands_ = 0;
  bool execsDone_ = false;
  bool shutDown_ = false;
  bool replayEnded_ = false;
  int exitCode_ = 0;
};

}  // namespace app
