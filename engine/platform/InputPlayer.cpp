/*
 * Replays a recording by walking one cursor over its entries. The loop asks Next what to do, then
 * either runs the line from BeginCommand and calls EndCommand, or runs a frame of
 * NextFrameSeconds. Frame entries are used up in OnInputLatched, which also compares checkpoints.
 * A differing checksum only marks the run as diverged and play goes on, while a frame that does
 * not line up with the entries marks it lost and ends playback.
 */
#include "engine/platform/InputPlayer.h"

#include <cstdio>

namespace engine {

InputPlayer::InputPlayer(InputRecording recording, Probe probe, Reporter report)
    : recording_(std::move(recording)), probe_(std::move(probe)), report_(std::move(report)) {}

// Leaves the cursor alone: the checkpoints skipped here must stay for OnInputLatched to compare.
std::size_t InputPlayer::PeekPastCheckpoints() const {
  std::size_t i = cursor_;
  while (i < recording_.entries.size() && recording_.entries[i].kind == ReplayEntry::Kind::Checkpoint) ++i;
  return i;
}

InputPlayer::Step InputPlayer::Next() {
  if (lost_) return Step::End;
  const std::size_t i = PeekPastCheckpoints();
  if (i >= recording_.entries.size()) return Step::End;
  switch (recording_.entries[i].kind) {
    case ReplayEntry::Kind::Command:
      return Step::Command;
    case ReplayEntry::Kind::Frame:
      return Step::Frame;
    // A CommandFrame here means the last command is over while the recording still holds frames
    // for it.
    default:
      LoseTrack("a console command ran fewer frames than it did in the recording");
      return Step::End;
  }
}

double InputPlayer::NextFrameSeconds() const {
  const std::size_t i = PeekPastCheckpoints();
  return i < recording_.entries.size() ? recording_.entries[i].seconds : recording_.header.frameSeconds;
}

// Valid only right after Next returned Step::Command. The cursor is then on the command itself,
// because Load refuses a checkpoint in front of a command.
const std::string& InputPlayer::BeginCommand() {
  const ReplayEntry& e = recording_.entries[cursor_++];
  inCommand_ = true;
  return e.text;
}

std::string InputPlayer::Where() const {
  char text[80];
  std::snprintf(text, sizeof text, "frame %d (t=%.3fs)", framesPlayed_, elapsed_);
  return text;
}

void InputPlayer::Compare(const WorldChecksum& recorded, const WorldChecksum& now, const char* when) {
  if (diverged_ || recorded == now) return;
  diverged_ = true;
  const bool positions = recorded.positions != now.positions, store = recorded.store != now.store;
  report_(std::string("replay diverged ") + when + Where() + ": " +
          (positions && store ? "positions and store differ"
           : positions        ? "positions differ"
                              : "store differs"));
}

void InputPlayer::LoseTrack(const std::string& why) {
  if (lost_) return;
  lost_ = true;
  // A run that had already diverged has made its report, so losing track later adds no second one.
  if (diverged_) return;
  diverged_ = true;
  report_("replay diverged at " + Where() + ": " + why);
}

void InputPlayer::OnInputLatched(InputSystem& input) {
  if (lost_) return;
  const auto& entries = recording_.entries;
  // Must come before ApplyFrame: the recorder also took its checksum before the frame's input
  // acted.
  while (cursor_ < entries.size() && entries[cursor_].kind == ReplayEntry::Kind::Checkpoint) {
    Compare(entries[cursor_].checksum, probe_(), "at ");
    ++cursor_;
  }
  const ReplayEntry::Kind expected = inCommand_ ? ReplayEntry::Kind::CommandFrame : ReplayEntry::Kind::Frame;
  if (cursor_ >= entries.size() || entries[cursor_].kind != expected) {
    LoseTrack(inCommand_ ? "a console command ran more frames than it did in the recording"
                         : "the game ran a frame the recording does not have");
    return;
  }
  const ReplayEntry& e = entries[cursor_];
  // The changes were checked when the file was loaded.
  if (usedOfEntry_ == 0) ApplyInputChanges(e.text, frame_, error_);
  // Done again on each frame of a repeated entry, since every latch brings back the live devices'
  // state.
  input.ApplyFrame(frame_);
  elapsed_ += e.kind == ReplayEntry::Kind::Frame ? e.seconds : recording_.header.frameSeconds;
  ++framesPlayed_;
  // An entry with repeat 3 stays under the cursor for three frames and is left after the third.
  if (++usedOfEntry_ == e.repeat) {
    usedOfEntry_ = 0;
    ++cursor_;
  }
}

InputPlayer::Outcome InputPlayer::Finish(const WorldChecksum& final) {
  // Entries left over mean an early stop, and this result wins even if a checkpoint differed
  // before. A lost run is excluded, as it counts as diverged.
  if (!lost_ && PeekPastCheckpoints() < recording_.entries.size()) {
    report_("replay stopped at " + Where() + " of " + std::to_string(recording_.frames) + " recorded frames");
    return Outcome::Stopped;
  }
  Compare(recording_.final, final, "at the end, ");
  if (diverged_) return Outcome::Diverged;
  report_("replay matched: " + std::to_string(framesPlayed_) + " frames");
  return Outcome::Matched;
}

}  // namespace engine
