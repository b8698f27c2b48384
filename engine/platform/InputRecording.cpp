/*
 * Loads a recording and checks it in full before any of it is replayed, and computes the hashes
 * that identify content. Load reads the whole file into a Reader, which hands out numbered lines;
 * ReadHeader takes the fixed block at the top and ReadEntry one line at a time after it. Input
 * changes are applied to a scratch frame on the way, so a bad one fails here with its line number
 * and not in the middle of a replay. The first problem ends the load.
 */
#include "engine/platform/InputRecording.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Splits off the first space-separated word of `rest`.
std::string_view NextWord(std::string_view& rest) {
  // With no space left the whole rest is the word and `rest` becomes empty. "f 0.25 x3" gives "f"
  // and leaves "0.25 x3"; two spaces in a row would give an empty word.
  const std::size_t space = std::min(rest.find(' '), rest.size());
  const std::string_view word = rest.substr(0, space);
  rest.remove_prefix(std::min(rest.size(), space + 1));
  return word;
}

// True only if the number takes up the whole text: "12" passes, while "", " 12", "+12" and "12a"
// fail. After "12a" `out` may already hold 12, so use it only on true.
template <class T>
bool ParseWhole(std::string_view text, T& out, int base = 10) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, base);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// Floating-point from_chars takes no base, hence separate overloads. It also accepts "nan" and
// "inf", so a caller that needs a range must refuse those itself.
bool ParseWhole(std::string_view text, double& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

bool ParseWhole(std::string_view text, float& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// Needs exactly two hex words; `rest` must be empty after them, so a third word fails.
bool ParseChecksum(std::string_view& rest, WorldChecksum& out) {
  return ParseWhole(NextWord(rest), out.positions, 16) && ParseWhole(NextWord(rest), out.store, 16) && rest.empty();
}

// "x<count>" in front of a frame's changes.
bool ParseRepeat(std::string_view& rest, int& repeat) {
  // Without a count `repeat` keeps the value the caller gave it, and the text is left for the
  // changes.
  if (rest.empty() || rest[0] != 'x') return true;
  std::string_view copy = rest;
  const std::string_view word = NextWord(copy);
  // Nothing may follow a count: a repeated frame has no changes. "x3" is accepted, "x0" and "x3"
  // with more text are not.
  if (!ParseWhole(word.substr(1), repeat) || repeat < 1 || !copy.empty()) return false;
  rest = copy;
  return true;
}

// Walks the text line by line. The lines it gives out are views into text_, so they must not
// outlive the Reader.
class Reader {
public:
  Reader(std::string text, const fs::path& file) : text_(std::move(text)), file_(file.string()) {}

  bool Next(std::string_view& line) {
    if (pos_ >= text_.size()) return false;
    const std::size_t end = text_.find('\n', pos_);
    if (end == std::string::npos) return false;  // a last line without its newline was cut off
    line = std::string_view(text_).substr(pos_, end - pos_);
    pos_ = end + 1;
    ++number_;
    return true;
  }
  // "file:line: what"
  bool Fail(std::string& error, const std::string& what) const {
    // Names the line read last, or 0 if none was read. It returns false so that callers can fail
    // and return in one statement.
    error = file_ + ":" + std::to_string(number_) + ": " + what;
    return false;
  }
  // The header field `name` on the next line; its value in `value`.
  bool Field(std::string_view name, std::string_view& value, std::string& error) {
    if (!Next(value)) return Fail(error, "the recording is cut off in its header");
    // `value` starts as the whole line; taking the first word off it leaves just the field's
    // value.
    if (NextWord(value) != name) return Fail(error, "expected '" + std::string(name) + "'");
    return true;
  }
  int number() const { return number_; }
  // Differs from a failed Next: an unterminated last line makes Next return false although text
  // remains.
  bool AtEnd() const { return pos_ >= text_.size(); }

private:
  std::string text_;
  std::string file_;
  std::size_t pos_ = 0;
  int number_ = 0;
};

// The fields have a fixed order and each must be there, on its own line.
bool ReadHeader(Reader& in, ReplayHeader& h, std::string& error) {
  std::string_view line;
  if (!in.Next(line)) return in.Fail(error, "empty file, not a herocity recording");
  const std::string_view magic = NextWord(line);
  if (magic != InputRecording::kMagic) return in.Fail(error, "not a herocity recording (wrong header)");
  int version = 0;
  if (!ParseWhole(line, version)) return in.Fail(error, "bad recording version '" + std::string(line) + "'");
  // Checked before any other field, so a file of another version gets this message and not a
  // complaint about its fields.
  if (version != InputRecording::kVersion)
    return in.Fail(error, "recording version " + std::to_string(version) + " cannot be replayed by this game (reads " +
                              std::to_string(InputRecording::kVersion) + ")");
  std::string_view v;
  std::string text;
  if (!in.Field("content", v, error)) return false;
  if (!ParseWhole(v, h.contentVersion, 16)) return in.Fail(error, "bad content version");
  if (!in.Field("scene", v, error)) return false;
  if (!UnescapeToken(v, h.scene) || h.scene.empty()) return in.Fail(error, "bad scene name");
  if (!in.Field("seed", v, error)) return false;
  if (!ParseWhole(v, h.seed)) return in.Fail(error, "bad seed");
  if (!in.Field("frame-time", v, error)) return false;
  // Written as a negated range so that NaN, which fails every comparison, is refused too.
  if (!ParseWhole(v, h.frameSeconds) || !(h.frameSeconds > 0.0 && h.frameSeconds <= 1.0))
    return in.Fail(error, "bad frame time");
  if (!in.Field("dev", v, error)) return false;
  if (v != "0" && v != "1") return in.Fail(error, "bad dev flag");
  h.developerMode = v == "1";
  if (!in.Field("saving", v, error)) return false;
  if (v != "0" && v != "1") return in.Fail(error, "bad saving flag");
  h.storeSaving = v == "1";
  if (!in.Field("store", v, error)) return false;
  std::size_t count = 0;
  if (!ParseWhole(v, count)) return in.Fail(error, "bad store size");
  for (std::size_t i = 0; i < count; ++i) {
    if (!in.Field("v", v, error)) return false;
    std::string key;
    if (!UnescapeToken(NextWord(v), key)) return in.Fail(error, "bad store key");
    const std::string_view type = NextWord(v);
    // The line "v score i 42" arrives here with type "i" and "42" left in v.
    if (type == "i") {
      int n = 0;
      if (!ParseWhole(v, n)) return in.Fail(error, "bad int value");
      h.store.emplace_back(std::move(key), n);
    } else if (type == "f") {
      float f = 0.0f;
      if (!ParseWhole(v, f)) return in.Fail(error, "bad float value");
      h.store.emplace_back(std::move(key), f);
    } else if (type == "s" && UnescapeToken(v, text)) {
      h.store.emplace_back(std::move(key), text);
    } else {
      return in.Fail(error, "bad store value");
    }
  }
  // Also catches a wrong store count: if it is too small, the next line is another "v" line and
  // not "frames".
  if (!in.Next(line) || line != "frames") return in.Fail(error, "expected 'frames' after the header");
  return true;
}

bool ReadEntry(Reader& in, std::string_view line, ReplayEntry& e, InputFrame& scratch, std::string& error) {
  e.line = in.number();
  const std::string_view kind = NextWord(line);
  std::string problem;
  if (kind == "f" || kind == "n") {
    e.kind = kind == "f" ? ReplayEntry::Kind::Frame : ReplayEntry::Kind::CommandFrame;
    // Only "f" lines carry a length, so the word is taken off only for them. Zero is allowed here,
    // unlike the header's frame time, and the negated range again refuses NaN.
    if (e.kind == ReplayEntry::Kind::Frame &&
        (!ParseWhole(NextWord(line), e.seconds) || !(e.seconds >= 0.0 && e.seconds < 1e6)))
      return in.Fail(error, "bad frame length");
    if (!ParseRepeat(line, e.repeat)) return in.Fail(error, "bad repeat count");
    // Each line's changes build on the frame before, so scratch must be the same object for all
    // entries of a load.
    if (!ApplyInputChanges(line, scratch, problem)) return in.Fail(error, problem);
    // Keeps the changes as text; the player applies them again to its own frame when their turn
    // comes.
    e.text = std::string(line);
  } else if (kind == "c") {
    e.kind = ReplayEntry::Kind::Command;
    if (!UnescapeToken(line, e.text) || e.text.empty()) return in.Fail(error, "bad command");
  } else if (kind == "k") {
    e.kind = ReplayEntry::Kind::Checkpoint;
    if (!ParseChecksum(line, e.checksum)) return in.Fail(error, "bad checkpoint");
  } else {
    return in.Fail(error, "unknown line '" + std::string(kind) + "'");
  }
  return true;
}

}  // namespace

std::optional<InputRecording> InputRecording::Load(const fs::path& file, std::string& error) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) {
    error = "cannot open the recording " + file.string();
    return std::nullopt;
  }
  std::ostringstream buffer;
  buffer << stream.rdbuf();
  Reader in(buffer.str(), file);
  InputRecording r;
  if (!ReadHeader(in, r.header, error)) return std::nullopt;
  InputFrame scratch;  // the changes must apply in order, as the replay will apply them
  std::string_view line;
  int frames = 0;
  while (true) {
    if (!in.Next(line)) {
      in.Fail(error, "the recording is cut off (no end line)");
      return std::nullopt;
    }
    // The end line is the only good way out of the loop; running out of lines first means the file
    // was cut off.
    if (line.starts_with("end ")) break;
    // The reference is good only until the next emplace_back, which may move the entries.
    ReplayEntry& e = r.entries.emplace_back();
    if (!ReadEntry(in, line, e, scratch, error)) return std::nullopt;
    // One line can stand for many frames: "f 0.25 x3" is a single entry but adds 3.
    if (e.kind == ReplayEntry::Kind::Frame || e.kind == ReplayEntry::Kind::CommandFrame) frames += e.repeat;
    const std::size_t n = r.entries.size();
    // Looks back one entry, so a checkpoint is judged once its successor is known. The player
    // depends on this rule, since BeginCommand does not skip checkpoints.
    if (n >= 2 && r.entries[n - 2].kind == ReplayEntry::Kind::Checkpoint &&
        (e.kind == ReplayEntry::Kind::Command || e.kind == ReplayEntry::Kind::Checkpoint)) {
      in.Fail(error, "a checkpoint must come right before a frame");
      return std::nullopt;
    }
  }
  // Removes "end " and leaves the frame count and the two checksum words.
  line.remove_prefix(4);
  if (!ParseWhole(NextWord(line), r.frames) || !ParseChecksum(line, r.final)) {
    in.Fail(error, "bad end line");
    return std::nullopt;
  }
  // Finds frame lines that were lost or added in the middle, which would each parse well on their
  // own.
  if (r.frames != frames) {
    in.Fail(error, "the end line counts " + std::to_string(r.frames) + " frames, the recording holds " +
                       std::to_string(frames));
    return std::nullopt;
  }
  // The check in the loop needs a following entry, so a checkpoint in last place is caught here.
  if (!r.entries.empty() && r.entries.back().kind == ReplayEntry::Kind::Checkpoint) {
    in.Fail(error, "a checkpoint must come right before a frame");
    return std::nullopt;
  }
  if (!in.AtEnd()) {
    // Read only to move the line number on, so the message points at the extra line if that line
    // is complete.
    in.Next(line);
    in.Fail(error, "text after the end line");
    return std::nullopt;
  }
  return r;
}

// Works byte by byte with the state carried over, so adding "ab" gives the same hash as adding "a"
// and then "b", while "ba" gives another.
void StableHash::Add(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) {
    hash_ ^= bytes[i];
    hash_ *= 0x100000001b3ull;
  }
}

// Returns 0 with `error` set on failure, so callers should look at the error and not at the hash
// alone.
std::uint64_t HashContentTree(const fs::path& root, std::string& error) {
  std::error_code ec;
  std::vector<fs::path> files;
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    // Relative paths keep the hash the same wherever the content folder lies.
    if (it->is_regular_file(ec)) files.push_back(it->path().lexically_relative(root));
  }
  if (ec) {
    error = "cannot read the content folder " + root.string() + ": " + ec.message();
    return 0;
  }
  // Directory iteration has no specified order; without the sort the same files could hash
  // differently on two machines.
  std::sort(files.begin(), files.end());
  StableHash hash;
  std::vector<char> bytes;
  for (const fs::path& relative : files) {
    std::ifstream in(root / relative, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A file that could not be opened has its fail flag set and stops here, so it is not hashed as
    // an empty one.
    if (!in.good() && !in.eof()) {
      error = "cannot read " + (root / relative).string();
      return 0;
    }
    // The generic form uses forward slashes on every platform, so names hash alike everywhere.
    hash.Add(relative.generic_string());
    // Putting the size before the bytes makes file boundaries count, and an empty file still adds
    // its name and a size of 0.
    hash.AddValue(static_cast<std::uint64_t>(bytes.size()));
    hash.Add(bytes.data(), bytes.size());
  }
  return hash.value();
}

}  // namespace engine
