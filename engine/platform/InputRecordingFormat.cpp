// The text of a recording: escaped tokens and the per-frame input changes.

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "engine/platform/InputRecording.h"

namespace engine {
namespace {

// Separators of the change tokens are escaped inside names too.
bool NeedsEscape(unsigned char c) {
  // Bytes up to 0x20 cover the space and newline that split tokens and lines, and 0x7f upwards
  // covers DEL and non-ASCII bytes, so escaped text is plain printable ASCII. The % itself is
  // escaped because it starts an escape.
  return c <= 0x20 || c >= 0x7f || c == '%' || c == ':' || c == '=' || c == ',' || c == ';';
}

// Takes lowercase digits too, though EscapeToken writes uppercase ones; -1 marks anything else.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

void AppendFloat(std::string& out, float v) {
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  out.append(buffer, end);
}

bool ParseFloat(std::string_view text, float& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The whole text must be consumed: "1.5x" parses up to the x and is refused.
  return ec == std::errc() && end == text.data() + text.size();
}

// "x,y[,z...]" into `values`.
template <std::size_t N>
bool ParseFloats(std::string_view text, float (&values)[N]) {
  for (std::size_t i = 0; i < N; ++i) {
    // The last value takes all the remaining text, so an extra value leaves a comma inside it and
    // ParseFloat refuses it. With N = 2, "3,4" gives 3 and 4, while "3" and "3,4,5" both fail.
    const std::size_t comma = i + 1 < N ? text.find(',') : text.size();
    if (comma == std::string_view::npos || !ParseFloat(text.substr(0, comma), values[i])) return false;
    text.remove_prefix(std::min(text.size(), comma + 1));
  }
  return true;
}

// Both lists must be sorted for the binary searches. From {A, B} to {B, C} with kind "k:" this
// appends " +k:C -k:A"; B is in both and costs nothing.
void NameChanges(const std::vector<std::string>& from, const std::vector<std::string>& to, const char* kind,
                 std::string& out) {
  for (const std::string& name : to)
    if (!std::binary_search(from.begin(), from.end(), name)) out.append(" +").append(kind).append(EscapeToken(name));
  for (const std::string& name : from)
    if (!std::binary_search(to.begin(), to.end(), name)) out.append(" -").append(kind).append(EscapeToken(name));
}

// Inserts at the lower bound so the list stays sorted and free of duplicates, which NameChanges
// relies on. Pressing a held name or releasing an absent one changes nothing.
void SetHeld(std::vector<std::string>& names, std::string name, bool held) {
  const auto at = std::lower_bound(names.begin(), names.end(), name);
  const bool present = at != names.end() && *at == name;
  if (held && !present) names.insert(at, std::move(name));
  if (!held && present) names.erase(at);
}

// A touch token carries the whole new list, not a difference, so the old one is dropped first.
// "1,10,20,0;2,30,40,1" gives two touches: finger 1 at (10, 20) in phase 0 and finger 2 at (30,
// 40) in phase 1. On a bad entry the touches read before it stay in the list.
bool ApplyTouches(std::string_view text, std::vector<Touch>& touches) {
  touches.clear();
  if (text == "-") return true;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find(';'), text.size());
    float v[4];
    if (!ParseFloats(text.substr(0, end), v) || v[3] < 0.0f || v[3] > 4.0f) return false;
    Touch t;
    t.fingerId = static_cast<int>(v[0]);
    t.position = {v[1], v[2]};
    t.phase = static_cast<TouchPhase>(static_cast<int>(v[3]));
    touches.push_back(t);
    text.remove_prefix(std::min(text.size(), end + 1));
  }
  return true;
}

// Tells three shapes apart in turn: a signed name such as "+k:A", a signed pointer button such as
// "-m0", and a value such as "p:3,4". A false return makes ApplyInputChanges reject the line.
bool ApplyToken(std::string_view token, InputFrame& frame) {
  std::string name;
  // The size must exceed 3 because a name is at least one character long; an empty one is written
  // as %.
  if (token.size() > 3 && (token[0] == '+' || token[0] == '-') && token[2] == ':') {
    const bool held = token[0] == '+';
    if (!UnescapeToken(token.substr(3), name)) return false;
    if (token[1] == 'k')
      SetHeld(frame.keys, std::move(name), held);
    else if (token[1] == 'b')
      SetHeld(frame.buttons, std::move(name), held);
    else if (token[1] == 'a' && !held)
      std::erase_if(frame.axes, [&](const auto& a) { return a.first == name; });
    else
      return false;
    return true;
  }
  // The digit is checked against 0 to 2 before it becomes an index into the pointer buttons.
  if (token.size() == 3 && (token[0] == '+' || token[0] == '-') && token[1] == 'm' && token[2] >= '0' &&
      token[2] <= '2') {
    frame.pointer[static_cast<std::size_t>(token[2] - '0')] = token[0] == '+';
    return true;
  }
  if (token.size() < 2 || token[1] != ':') return false;
  const std::string_view value = token.substr(2);
  switch (token[0]) {
    case 'p': {
      float v[2];
      if (!ParseFloats(value, v)) return false;
      frame.pointerPosition = {v[0], v[1]};
      return true;
    }
    case 'g': {
      float v[3];
      if (!ParseFloats(value, v)) return false;
      frame.acceleration = {v[0], v[1], v[2]};
      return true;
    }
    case 't':
      return ApplyTouches(value, frame.touches);
    case 'a': {
      // EscapeToken escapes = inside names, so the first one found is the separator.
      const std::size_t eq = value.find('=');
      float v = 0.0f;
      if (eq == std::string_view::npos || !UnescapeToken(value.substr(0, eq), name) ||
          !ParseFloat(value.substr(eq + 1), v))
        return false;
      // Expects the axes sorted by name and inserts a new one at its place, so they remain sorted.
      const auto at = std::lower_bound(frame.axes.begin(), frame.axes.end(), name,
                                       [](const auto& a, const std::string& n) { return a.first < n; });
      if (at != frame.axes.end() && at->first == name)
        at->second = v;
      else
        frame.axes.insert(at, {std::move(name), v});
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

// Escapes byte by byte: "A b" becomes "A%20b". A literal % becomes "%25", so the lone % for empty
// text cannot be confused with it.
std::string EscapeToken(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  if (text.empty()) return "%";  // a lone % stands for the empty text
  for (const char ch : text) {
    // Without the unsigned type a byte above 0x7f could be negative and c >> 4 would index outside
    // kHex.
    const auto c = static_cast<unsigned char>(ch);
    if (NeedsEscape(c)) {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += ch;
    }
  }
  return out;
}

bool UnescapeToken(std::string_view token, std::string& out) {
  out.clear();
  if (token == "%") return true;
  if (token.empty()) return false;
  for (std::size_t i = 0; i < token.size(); ++i) {
    if (token[i] != '%') {
      out += token[i];
      continue;
    }
    // Two digits must follow the %, so a token cut off inside an escape is refused.
    if (i + 2 >= token.size()) return false;
    const int hi = HexDigit(token[i + 1]), lo = HexDigit(token[i + 2]);
    if (hi < 0 || lo < 0) return false;
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return true;
}

// Starts every token with a space and drops the first one at the end. Floats are compared exactly,
// so the smallest movement is recorded. Applying the result to a frame equal to `from` through
// ApplyInputChanges is the reverse step.
void FormatInputChanges(const InputFrame& from, const InputFrame& to, std::string& out) {
  out.clear();
  NameChanges(from.keys, to.keys, "k:", out);
  NameChanges(from.buttons, to.buttons, "b:", out);
  for (std::size_t i = 0; i < 3; ++i) {
    if (from.pointer[i] != to.pointer[i])
      out.append(to.pointer[i] ? " +m" : " -m").append(1, static_cast<char>('0' + i));
  }
  if (from.pointerPosition != to.pointerPosition) {
    out += " p:";
    AppendFloat(out, to.pointerPosition.x);
    out += ',';
    AppendFloat(out, to.pointerPosition.y);
  }
  // Plain references, not structured bindings: clang 14 cannot capture those.
  for (const auto& axis : to.axes) {
    const std::string& name = axis.first;
    const auto was = std::find_if(from.axes.begin(), from.axes.end(), [&](const auto& a) { return a.first == name; });
    if (was != from.axes.end() && was->second == axis.second) continue;
    out.append(" a:").append(EscapeToken(name)).append("=");
    AppendFloat(out, axis.second);
  }
  for (const auto& axis : from.axes) {
    const std::string& name = axis.first;
    if (std::none_of(to.axes.begin(), to.axes.end(), [&](const auto& a) { return a.first == name; }))
      out.append(" -a:").append(EscapeToken(name));
  }
  // One changed touch writes the full list again; "-" stands for no touches, matching
  // ApplyTouches.
  if (from.touches != to.touches) {
    out += " t:";
    if (to.touches.empty()) out += '-';
    for (std::size_t i = 0; i < to.touches.size(); ++i) {
      const Touch& t = to.touches[i];
      if (i > 0) out += ';';
      out.append(std::to_string(t.fingerId)).append(",");
      AppendFloat(out, t.position.x);
      out += ',';
      AppendFloat(out, t.position.y);
      out.append(",").append(std::to_string(static_cast<int>(t.phase)));
    }
  }
  if (from.acceleration != to.acceleration) {
    out += " g:";
    AppendFloat(out, to.acceleration.x);
    out += ',';
    AppendFloat(out, to.acceleration.y);
    out += ',';
    AppendFloat(out, to.acceleration.z);
  }
  if (!out.empty()) out.erase(0, 1);  // the leading space
}

// `frame` must hold the previous frame's state, since tokens only describe differences. Tokens are
// applied in place as they are read, so after a failure the ones before the bad token have already
// taken effect.
bool ApplyInputChanges(std::string_view changes, InputFrame& frame, std::string& error) {
  while (!changes.empty()) {
    const std::size_t space = std::min(changes.find(' '), changes.size());
    const std::string_view token = changes.substr(0, space);
    // Doubled spaces give empty tokens, which are skipped.
    if (!token.empty() && !ApplyToken(token, frame)) {
      error = "bad input change '" + std::string(token) + "'";
      return false;
    }
    changes.remove_prefix(std::min(changes.size(), space + 1));
  }
  return true;
}

std::string FormatReplayHeader(const ReplayHeader& h) {
  char number[64];
  std::string out = std::string(InputRecording::kMagic) + " " + std::to_string(InputRecording::kVersion) + "\n";
  std::snprintf(number, sizeof number, "%016llx", static_cast<unsigned long long>(h.contentVersion));
  out.append("content ").append(number).append("\n");
  out.append("scene ").append(EscapeToken(h.scene)).append("\n");
  out.append("seed ").append(std::to_string(h.seed)).append("\n");
  // 17 significant digits are enough to restore any double exactly; 1/60 is written as
  // 0.016666666666666666.
  std::snprintf(number, sizeof number, "%.17g", h.frameSeconds);
  out.append("frame-time ").append(number).append("\n");
  out.append("dev ").append(h.developerMode ? "1" : "0").append("\n");
  out.append("saving ").append(h.storeSaving ? "1" : "0").append("\n");
  out.append("store ").append(std::to_string(h.store.size())).append("\n");
  // The letter after the key keeps the type, because the number alone does not: int 1 and float 1
  // are both written as "1".
  for (const auto& [key, value] : h.store) {
    out.append("v ").append(EscapeToken(key));
    if (const int* i = std::get_if<int>(&value)) {
      out.append(" i ").append(std::to_string(*i));
    } else if (const float* f = std::get_if<float>(&value)) {
      out += " f ";
      AppendFloat(out, *f);
    } else {
      out.append(" s ").append(EscapeToken(std::get<std::string>(value)));
    }
    out += '\n';
  }
  out += "frames\n";
  return out;
}

}  // namespace engine
