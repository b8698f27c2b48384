/*
 * Writes the run to a text file, one line per event. The loop announces a frame with BeginFrame,
 * then OnInputLatched captures the input and writes what changed since the previous frame. Frames
 * without changes are held back as a count, so FlushRepeat has to run before any other line goes
 * out, or the lines would leave play order. Finish adds the frame total and the final checksum.
 */
#include "engine/platform/InputRecorder.h"

#include <cerrno>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// Each value is sixteen zero-padded hex digits, which ParseChecksum reads back in base 16.
void WriteChecksum(std::FILE* file, const char* prefix, const WorldChecksum& c) {
  std::fprintf(file, "%s%016llx %016llx\n", prefix, static_cast<unsigned long long>(c.positions),
               static_cast<unsigned long long>(c.store));
}

}  // namespace

std::unique_ptr<InputRecorder> InputRecorder::Create(const std::filesystem::path& file, const ReplayHeader& header,
                                                     Probe probe, std::string& error) {
  std::FILE* f = std::fopen(file.c_str(), "wb");
  if (!f) {
    error = "cannot write the recording " + file.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  // The constructor is private, so make_unique cannot call it. From here on the recorder closes
  // the file, on every path.
  std::unique_ptr<InputRecorder> recorder(new InputRecorder(f, file, header.frameSeconds, std::move(probe)));
  recorder->WriteLine(FormatReplayHeader(header));
  return recorder;
}

InputRecorder::InputRecorder(std::FILE* file, std::filesystem::path path, double commandFrameSeconds, Probe probe)
    : file_(file), path_(std::move(path)), commandFrameSeconds_(commandFrameSeconds), probe_(std::move(probe)) {}

InputRecorder::~InputRecorder() {
  if (file_) std::fclose(file_);  // unfinished: the file stays cut off, and says so when replayed
}

void InputRecorder::WriteLine(const std::string& line) { std::fputs(line.c_str(), file_); }

// Gives lines such as "f 0.25 x3" or "n". Seventeen significant digits bring a double back
// exactly, so the replay runs frames of the same length. A count above 1 comes only from
// FlushRepeat, which passes no changes.
void InputRecorder::WriteFrameLine(bool loopFrame, double seconds, int repeat, const std::string& changes) {
  if (loopFrame)
    std::fprintf(file_, "f %.17g", seconds);
  else
    std::fputc('n', file_);
  if (repeat > 1) std::fprintf(file_, " x%d", repeat);
  if (!changes.empty()) std::fprintf(file_, " %s", changes.c_str());
  std::fputc('\n', file_);
}

void InputRecorder::BeginFrame(double seconds) { pendingSeconds_ = seconds; }

void InputRecorder::RecordCommand(std::string_view line) {
  if (!file_) return;  // finished
  FlushRepeat();
  WriteLine("c " + EscapeToken(line) + "\n");
}

void InputRecorder::FlushRepeat() {
  if (repeatCount_ == 0) return;
  WriteFrameLine(repeatIsLoopFrame_, repeatSeconds_, repeatCount_, {});
  repeatCount_ = 0;
}

void InputRecorder::OnInputLatched(InputSystem& input) {
  if (!file_) return;  // finished
  const bool loopFrame = pendingSeconds_ >= 0.0;
  const double seconds = loopFrame ? pendingSeconds_ : commandFrameSeconds_;
  // Used up at once, so a following frame that a command runs without BeginFrame is not taken for
  // a loop frame.
  pendingSeconds_ = -1.0;
  // The state the frames so far left, before this frame's input acts.
  if (elapsed_ + 1e-9 >= nextCheckpoint_) {
    FlushRepeat();
    WriteChecksum(file_, "k ", probe_());
    // The next whole second: at 2.3 seconds played it becomes 3, so one long frame that passes
    // several seconds gives a single checkpoint. The small tolerance lets a sum that rounding left
    // just under 1.0 count as 1.
    nextCheckpoint_ = std::floor(elapsed_ + 1e-9) + 1.0;
  }
  input.CaptureFrame(current_);
  FormatInputChanges(previous_, current_, changes_);
  // A line holds one kind and one length, so a frame joins the count only if both match exactly.
  if (changes_.empty() && repeatCount_ > 0 && repeatIsLoopFrame_ == loopFrame && repeatSeconds_ == seconds) {
    ++repeatCount_;
  } else {
    FlushRepeat();
    if (changes_.empty()) {
      repeatIsLoopFrame_ = loopFrame;
      repeatSeconds_ = seconds;
      repeatCount_ = 1;
    } else {
      WriteFrameLine(loopFrame, seconds, 1, changes_);
    }
  }
  // Swapping keeps the storage of both frames for reuse; the next capture overwrites all of
  // current_.
  std::swap(previous_, current_);
  elapsed_ += seconds;
  ++frames_;
}

bool InputRecorder::Finish(const WorldChecksum& final, std::string& error) {
  if (!file_) {
    error = "the recording " + path_.string() + " was already finished";
    return false;
  }
  FlushRepeat();
  std::fprintf(file_, "end %d ", frames_);
  WriteChecksum(file_, "", final);
  // The stream's error flag stays set once a write fails, so one check covers all earlier lines.
  // It has to be read before fclose, which can itself fail while writing out buffered data.
  const bool written = std::ferror(file_) == 0;
  const bool closed = std::fclose(file_) == 0;
  // Keeps the destructor from closing the file twice and turns later calls into no-ops or, for
  // Finish, an error.
  file_ = nullptr;
  if (!written || !closed) {
    error = "cannot write the recording " + path_.string() + " (disk full?)";
    return false;
  }
  return true;
}

}  // namespace engine
