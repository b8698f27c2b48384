#pragma once

#include <functional>
#include <string>

#include "engine/platform/Input.h"
#include "engine/platform/InputFrame.h"
#include "engine/platform/InputRecording.h"

namespace engine {

// Plays a recording back in place of the devices: the loop asks what comes
// next (a console command or a frame of a given length), and each frame's
// latched input is replaced by the recorded one. At every checkpoint the
// world's checksum is compared with the recorded one; the first difference
// is reported with its frame and time, and play goes on to the end.
class InputPlayer final : public InputFrameHook {
public:
  using Probe = std::function<WorldChecksum()>;
  using Reporter = std::function<void(const std::string&)>;
  enum class Step { Command, Frame, End };
  enum class Outcome { Matched, Diverged, Stopped };

  InputPlayer(InputRecording recording, Probe probe, Reporter report);

  const ReplayHeader& header() const { return recording_.header; }
  // What the loop does next.
  Step Next();
  // Step::Frame: the recorded length of that frame.
  double NextFrameSeconds() const;
  // Step::Command: the line to run; frames it runs are matched with the
  // recording's frames of console commands until EndCommand.
  const std::string& BeginCommand();
  void EndCommand() { inCommand_ = false; }
  void OnInputLatched(InputSystem& input) override;
  // The end of the run, with the world as it is now: reports (and returns)
  // whether it matched the recording.
  Outcome Finish(const WorldChecksum& final);

  int framesPlayed() const { return framesPlayed_; }
  bool diverged() const { return diverged_; }

private:
  // The entry after any checkpoints at the cursor.
  std::size_t PeekPastCheckpoints() const;
  void Compare(const WorldChecksum& recorded, const WorldChecksum& now, const char* when);
  void LoseTrack(const std::string& why);
  std::string Where() const;

  InputRecording recording_;
  Probe probe_;
  Reporter report_;
  InputFrame frame_;
  std::string error_;
  std::size_t cursor_ = 0;
  int usedOfEntry_ = 0;  // frames of a repeated entry already played
  int framesPlayed_ = 0;
  double elapsed_ = 0.0;
  bool inCommand_ = false;
  bool diverged_ = false;
  bool lost_ = false;  // the run no longer lines up with the recording's lines
};

}  // namespace engine
