/*
 * Moves field values between C++ objects and JSON through two visitors that share one way of
 * nesting: a stack with an entry for each list or struct now open. The reader sends each request
 * through Lookup, which finds the JSON node in the top frame; the caller then checks its kind and
 * converts it, or Fail throws with the dotted path. The writer fills containers on its own stack,
 * and closing one puts it into its parent. Each Begin call that returned true needs its matching
 * End, innermost first, while a Begin that returned false pushed nothing and must have no End.
 */
#include "engine/core/JsonFields.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/SceneFile.h"

namespace engine {

using nlohmann::json;

// Only a pointer to the object is kept, so the JSON must outlive the visitor and stay unchanged
// while it reads. The root frame has an empty name, which keeps it out of the paths.
JsonReadVisitor::JsonReadVisitor(const json& object, RefCodec* refs, std::string context)
    : refs_(refs), context_(std::move(context)) {
  stack_.push_back({&object, 0, ""});
}

// An empty name asks for the next element of the open list; any other name is looked up as a
// member of the open object. Null means absent, past the end of the list, or a frame of the other
// kind, and the callers then leave the field as it is.
const json* JsonReadVisitor::Lookup(std::string_view name) {
  Frame& top = stack_.back();
  if (name.empty()) {
    if (!top.node->is_array() || top.next >= top.node->size()) return nullptr;
    return &(*top.node)[top.next++];
  }
  if (!top.node->is_object()) return nullptr;
  const auto it = top.node->find(std::string(name));
  if (it == top.node->end()) return nullptr;
  // The member's address serves as its identity when CollectUnread compares, so asking twice for
  // the same name does no harm.
  top.read.push_back(&*it);
  return &*it;
}

// The frame must be an element of stack_ itself, not a copy, because the prefix loop finds it by
// address. With frames "", "body" and "shape", an unread "mas" in the last one is reported as
// "body.shape.mas".
void JsonReadVisitor::CollectUnread(const Frame& frame, std::vector<std::string>& out) const {
  if (!frame.node->is_object()) return;
  std::string prefix;
  for (const Frame& f : stack_) {
    if (!f.name.empty()) prefix += f.name + ".";
    if (&f == &frame) break;
  }
  for (const auto& member : frame.node->items()) {
    if (std::find(frame.read.begin(), frame.read.end(), &member.value()) == frame.read.end()) {
      out.push_back(prefix + member.key());
    }
  }
}

// Takes the root's unread members now, but those of a struct only once EndStruct has run. Ask
// after the reading is finished, or members not yet requested are listed too.
std::vector<std::string> JsonReadVisitor::UnreadNames() const {
  std::vector<std::string> out;
  CollectUnread(stack_.front(), out);
  out.insert(out.end(), unreadInStructs_.begin(), unreadInStructs_.end());
  return out;
}

// List elements have no name, so a bad number in the list "points" is reported as "points.[item]",
// without its index.
std::string JsonReadVisitor::FieldPath(std::string_view name) const {
  std::string path;
  for (const Frame& f : stack_) {
    if (!f.name.empty()) path += f.name + ".";
  }
  path += name.empty() ? std::string("[item]") : std::string(name);
  return path;
}

void JsonReadVisitor::Fail(std::string_view name, std::string_view expected) const {
  throw ContentError(context_ + " field '" + FieldPath(name) + "': expected " + std::string(expected));
}

double JsonReadVisitor::Number(std::string_view name, const json& node) const {
  if (!node.is_number()) Fail(name, "a number");
  return node.get<double>();
}

void JsonReadVisitor::Value(std::string_view name, bool& v) {
  const json* node = Lookup(name);
  if (!node) return;
  if (!node->is_boolean()) Fail(name, "true or false");
  v = node->get<bool>();
}

void JsonReadVisitor::Value(std::string_view name, int& v) {
  const json* node = Lookup(name);
  if (!node) return;
  if (node->is_number_integer()) {
    const auto wide = node->get<long long>();
    if (wide < INT32_MIN || wide > INT32_MAX) Fail(name, "an integer in the int range");
    v = static_cast<int>(wide);
    return;
  }
  // A whole number written with a fraction or an exponent (2.0, 5e3) is an
  // int too; checked as a double, since casting a huge one is undefined.
  const double d = Number(name, *node);
  // 5e3 passes as 5000, while 2.5 differs from its truncated value 2 and is refused.
  if (!std::isfinite(d) || std::trunc(d) != d) Fail(name, "an integer");
  if (d < INT32_MIN || d > INT32_MAX) Fail(name, "an integer in the int range");
  v = static_cast<int>(d);
}

// The read starts from the current value, so an absent field passes the range test and nothing
// changes, provided the default is itself in range. With count 3, the values 0 to 2 are stored,
// and 3 only logs a warning. A value that is no number still throws, from Value.
void JsonReadVisitor::EnumValue(std::string_view name, int& v, int count) {
  int read = v;
  Value(name, read);
  if (read >= 0 && read < count) {
    v = read;
    return;
  }
  Log::Warning(context_ + ": field '" + FieldPath(name) + "' is " + std::to_string(read) + ", not one of 0.." +
               std::to_string(count - 1));
}

void JsonReadVisitor::Value(std::string_view name, float& v) {
  const json* node = Lookup(name);
  if (!node) return;
  v = static_cast<float>(Number(name, *node));
}

void JsonReadVisitor::Value(std::string_view name, double& v) {
  const json* node = Lookup(name);
  if (!node) return;
  v = Number(name, *node);
}

void JsonReadVisitor::Value(std::string_view name, std::string& v) {
  const json* node = Lookup(name);
  if (!node) return;
  if (!node->is_string()) Fail(name, "a string");
  v = node->get<std::string>();
}

// The length must match exactly; a shorter list does not fill up with defaults. Components are
// stored one by one, so when a later element is no number, the earlier ones have already been
// overwritten by the time it throws.
template <int N, class V>
void JsonReadVisitor::Floats(std::string_view name, V& v) {
  const json* node = Lookup(name);
  if (!node) return;
  if (!node->is_array() || node->size() != N) Fail(name, "a list of " + std::to_string(N) + " numbers");
  for (int i = 0; i < N; ++i) v[i] = static_cast<float>(Number(name, (*node)[static_cast<std::size_t>(i)]));
}

void JsonReadVisitor::Value(std::string_view name, Vector2& v) { Floats<2>(name, v); }
void JsonReadVisitor::Value(std::string_view name, Vector3& v) { Floats<3>(name, v); }
void JsonReadVisitor::Value(std::string_view name, Vector4& v) { Floats<4>(name, v); }

void JsonReadVisitor::Value(std::string_view name, Quaternion& v) {
  const json* node = Lookup(name);
  if (!node) return;
  if (!node->is_array() || (node->size() != 3 && node->size() != 4)) {
    Fail(name, "Euler angles [x, y, z] or a quaternion [x, y, z, w]");
  }
  // The length of the list picks the form: three numbers are angles in degrees, four are a
  // quaternion.
  if (node->size() == 3) {
    v = EulerDegrees(Vector3(Number(name, (*node)[0]), Number(name, (*node)[1]), Number(name, (*node)[2])));
  } else {
    // The constructor takes w first, while the file holds it last, hence index 3 before 0, 1 and
    // 2. Normalising lets hand-written values be of any usable length and turns four zeros into
    // identity.
    v = NormalizedRotation(
        Quaternion(static_cast<float>(Number(name, (*node)[3])), static_cast<float>(Number(name, (*node)[0])),
                   static_cast<float>(Number(name, (*node)[1])), static_cast<float>(Number(name, (*node)[2]))));
  }
}

void JsonReadVisitor::Reference(std::string_view name, RefBase& ref, const RefKind& kind) {
  const json* node = Lookup(name);
  if (!node) return;
  if (!refs_) Fail(name, "no reference (references are not allowed here)");
  // The codec knows why a value names no target but not which field held it, so its message is
  // thrown again with the context and path added.
  try {
    refs_->Decode(*node, ref, kind);
  } catch (const ContentError& e) {
    Fail(name, e.what());
  }
}

// On success the count tells the caller how many elements to read, each with an empty name, until
// EndList. When the list is absent, the count is left untouched.
bool JsonReadVisitor::BeginList(std::string_view name, std::size_t& count) {
  const json* node = Lookup(name);
  if (!node) return false;
  if (!node->is_array()) Fail(name, "a list");
  count = node->size();
  stack_.push_back({node, 0, std::string(name)});
  return true;
}

void JsonReadVisitor::EndList() { stack_.pop_back(); }

bool JsonReadVisitor::BeginStruct(std::string_view name) {
  const json* node = Lookup(name);
  if (!node) return false;
  if (!node->is_object()) Fail(name, "an object");
  stack_.push_back({node, 0, std::string(name)});
  return true;
}

void JsonReadVisitor::EndStruct() {
  // Must come before the pop: both the set of read members and the names that make up the path are
  // still on the stack here.
  CollectUnread(stack_.back(), unreadInStructs_);
  stack_.pop_back();
}

// ---------------------------------------------------------------------------

JsonWriteVisitor::JsonWriteVisitor(RefCodec* refs) : refs_(refs) {}

// Adds the value to the innermost open container, or to the root when none is open. A list ignores
// the name and appends; an object stores under the name, and a repeated name replaces the earlier
// value.
void JsonWriteVisitor::Put(std::string_view name, json value) {
  json& target = stack_.empty() ? root_ : stack_.back().second;
  if (target.is_array()) {
    target.push_back(std::move(value));
  } else {
    target[std::string(name)] = std::move(value);
  }
}

void JsonWriteVisitor::Reference(std::string_view name, RefBase& ref, const RefKind& kind) {
  // Without a codec the field is still written, as null.
  Put(name, refs_ ? refs_->Encode(ref, kind) : json(nullptr));
}

bool JsonWriteVisitor::BeginList(std::string_view name, std::size_t& /*count*/) {
  // The list grows on the stack, apart from the tree, until EndList. The count is left as the
  // caller set it, since the caller decides how many elements to write.
  stack_.emplace_back(std::string(name), json::array());
  return true;
}

void JsonWriteVisitor::EndList() {
  // The entry is moved out and popped before Put, so that Put sees the parent on top; otherwise
  // the list would be put into itself.
  auto [name, value] = std::move(stack_.back());
  stack_.pop_back();
  Put(name, std::move(value));
}

bool JsonWriteVisitor::BeginStruct(std::string_view name) {
  stack_.emplace_back(std::string(name), json::object());
  return true;
}

// Closing is the same for both kinds, since Put looks only at the kind of the parent.
void JsonWriteVisitor::EndStruct() { EndList(); }

}  // namespace engine
