#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/platform/InputFrame.h"

namespace engine {

// What a replay compares with its recording: a hash of where every body in
// the world is, and one of the save store's contents.
struct WorldChecksum {
  std::uint64_t positions = 0;
  std::uint64_t store = 0;
  bool operator==(const WorldChecksum&) const = default;
};

// The start of a run: everything besides input that decides what happens.
// The content version is a hash of the whole content tree, so a file made
// with other scenes, prefabs or tuning is refused rather than replayed
// wrongly; the save store's starting contents are kept so the replay starts
// from the same progress (and never touches the player's save).
struct ReplayHeader {
  using StoredValue = std::variant<int, float, std::string>;

  std::uint64_t contentVersion = 0;
  std::string scene;
  std::uint64_t seed = 0;
  double frameSeconds = 1.0 / 60.0;  // the length of frames a console command runs
  bool developerMode = false;
  bool storeSaving = true;  // whether the recorded run's store kept what was written
  std::vector<std::pair<std::string, StoredValue>> store;
};

// One line of a recording after the header.
struct ReplayEntry {
  enum class Kind { Frame, CommandFrame, Command, Checkpoint };
  Kind kind = Kind::Frame;
  double seconds = 0.0;  // Frame: its length
  int repeat = 1;        // Frame, CommandFrame: identical frames in a row (then no changes)
  std::string text;      // Frame, CommandFrame: the input changes; Command: the line typed
  WorldChecksum checksum;
  int line = 0;
};

// A recording file: "herocity-replay 1", the header, then one line per
// frame (the input that changed since the previous frame), per console
// command and per second's checkpoint, and an end line with the frame
// count and the final checksums. A file without its end line was cut off.
struct InputRecording {
  static constexpr const char* kMagic = "herocity-replay";
  static constexpr int kVersion = 1;

  ReplayHeader header;
  std::vector<ReplayEntry> entries;
  int frames = 0;
  WorldChecksum final;

  // Null with `error` naming the line for a file that is not a complete,
  // well-formed recording of this version.
  static std::optional<InputRecording> Load(const std::filesystem::path& file, std::string& error);
};

// The header's lines up to and including the one that starts the frames.
std::string FormatReplayHeader(const ReplayHeader& header);
// The change tokens that turn `from` into `to` ("" when equal).
void FormatInputChanges(const InputFrame& from, const InputFrame& to, std::string& out);
// Applies change tokens to `frame`; false with `error` on a bad token.
bool ApplyInputChanges(std::string_view changes, InputFrame& frame, std::string& error);

// Names and commands as single space-free tokens, and back.
std::string EscapeToken(std::string_view text);
bool UnescapeToken(std::string_view token, std::string& out);

// FNV-1a, the one hash of recordings: stable across runs and machines.
class StableHash {
public:
  void Add(const void* data, std::size_t size);
  void Add(std::string_view text) {
    Add(text.data(), text.size());
    Add("", 1);  // so "ab"+"c" and "a"+"bc" differ
  }
  template <class T>
  void AddValue(const T& value) {
    Add(&value, sizeof value);
  }
  std::uint64_t value() const { return hash_; }

private:
  std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

// Every file under `root` with its path relative to it, in path order.
// Zero with `error` when the tree cannot be read.
std::uint64_t HashContentTree(const std::filesystem::path& root, std::string& error);

}  // namespace engine
