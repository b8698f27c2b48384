#include "engine/platform/InputRecorder.h"

#include <cerrno>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

std::string FormatChecksum(const char* prefix, const WorldChecksum& c) {
  char text[80];
  std::snprintf(text, sizeof text, "%s%016llx %016llx", prefix, static_cast<unsigned long long>(c.positions),
                static_cast<unsigned long long>(c.store));
  return text;
}

std::string FormatSeconds(double seconds) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", seconds);
  return text;
}

}  // namespace

std::unique_ptr<InputRecorder> InputRecorder::Create(const std::filesystem::path& file, const ReplayHeader& header,
                                                     Probe probe, std::string& error) {
  std::FILE* f = std::fopen(file.c_str(), "wb");
  if (!f) {
    error = "cannot write the recording " + file.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  std::unique_ptr<InputRecorder> recorder(new InputRecorder(f, file, header.frameSeconds, std::move(probe)));
  recorder->WriteLine(FormatReplayHeader(header));
  return recorder;
}

InputRecorder::InputRecorder(std::FILE* file, std::filesystem::path path, double commandFrameSeconds, Probe probe)
    : file_(file), path_(std::move(path)), commandFrameSeconds_(commandFrameSeconds), probe_(std::move(probe)) {}

InputRecorder::~InputRecorder() {
  if (file_) std::fclose(file_);  // unfinished: the file stays cut off, and says so when replayed
}

void InputRecorder::WriteLine(const std::string& line) {
  if (file_) std::fputs(line.c_str(), file_);
}

void InputRecorder::BeginFrame(double seconds) { pendingSeconds_ = seconds; }

void InputRecorder::RecordCommand(std::string_view line) {
  FlushRepeat();
  WriteLine("c " + EscapeToken(line) + "\n");
}

void InputRecorder::FlushRepeat() {
  if (repeatCount_ == 0) return;
  line_ = repeatIsLoopFrame_ ? "f " + FormatSeconds(repeatSeconds_) : "n";
  if (repeatCount_ > 1) line_ += " x" + std::to_string(repeatCount_);
  line_ += '\n';
  WriteLine(line_);
  repeatCount_ = 0;
}

void InputRecorder::OnInputLatched(InputSystem& input) {
  const bool loopFrame = pendingSeconds_ >= 0.0;
  const double seconds = loopFrame ? pendingSeconds_ : commandFrameSeconds_;
  pendingSeconds_ = -1.0;
  // The state the frames so far left, before this frame's input acts.
  if (elapsed_ + 1e-9 >= nextCheckpoint_) {
    FlushRepeat();
    WriteLine(FormatChecksum("k ", probe_()) + "\n");
    nextCheckpoint_ = std::floor(elapsed_ + 1e-9) + 1.0;
  }
  input.CaptureFrame(current_);
  FormatInputChanges(previous_, current_, changes_);
  if (changes_.empty() && repeatCount_ > 0 && repeatIsLoopFrame_ == loopFrame && repeatSeconds_ == seconds) {
    ++repeatCount_;
  } else {
    FlushRepeat();
    if (changes_.empty()) {
      repeatIsLoopFrame_ = loopFrame;
      repeatSeconds_ = seconds;
      repeatCount_ = 1;
    } else {
      line_ = loopFrame ? "f " + FormatSeconds(seconds) : "n";
      line_.append(" ").append(changes_).append("\n");
      WriteLine(line_);
    }
  }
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
  WriteLine(FormatChecksum(("end " + std::to_string(frames_) + " ").c_str(), final) + "\n");
  const bool written = std::ferror(file_) == 0;
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (!written || !closed) {
    error = "cannot write the recording " + path_.string() + " (disk full?)";
    return false;
  }
  return true;
}

}  // namespace engine
