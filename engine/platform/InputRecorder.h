#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/Input.h"
#include "engine/platform/InputFrame.h"
#include "engine/platform/InputRecording.h"

namespace engine {

// Writes a recording as the game runs: each frame's latched input (as the
// changes since the frame before), the console commands typed between
// frames, and once per second of play the world's checksum. Lines go to
// the file as they happen, so a crash leaves a readable (if cut off) file.
class InputRecorder final : public InputFrameHook {
public:
  using Probe = std::function<WorldChecksum()>;

  // Null with `error` when the file cannot be written.
  static std::unique_ptr<InputRecorder> Create(const std::filesystem::path& file, const ReplayHeader& header,
                                               Probe probe, std::string& error);
  ~InputRecorder() override;
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  // The game loop's next frame and its length; frames run without it are a
  // console command's (`step`), of the header's frame time.
  void BeginFrame(double seconds);
  // A console line typed between frames.
  void RecordCommand(std::string_view line);
  void OnInputLatched(InputSystem& input) override;
  // Writes the end line with the final checksum and closes the file; false
  // with `error` when the disk refused any of it.
  bool Finish(const WorldChecksum& final, std::string& error);

  int frames() const { return frames_; }

private:
  InputRecorder(std::FILE* file, std::filesystem::path path, double commandFrameSeconds, Probe probe);
  void FlushRepeat();
  void WriteLine(const std::string& line);
  void WriteFrameLine(bool loopFrame, double seconds, int repeat, const std::string& changes);

  std::FILE* file_;
  std::filesystem::path path_;
  double commandFrameSeconds_;
  Probe probe_;
  InputFrame previous_;
  InputFrame current_;
  std::string changes_;
  double pendingSeconds_ = -1.0;  // < 0: no loop frame announced
  // Identical frames in a row are one line with a count.
  bool repeatIsLoopFrame_ = false;
  double repeatSeconds_ = 0.0;
  int repeatCount_ = 0;
  double elapsed_ = 0.0;
  double nextCheckpoint_ = 1.0;
  int frames_ = 0;
};

}  // namespace engine
