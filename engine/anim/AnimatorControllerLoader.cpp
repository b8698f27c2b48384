// Reading controllers and clip libraries from their JSON files.

#include <algorithm>
#include <atomic>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

using nlohmann::json;

// Builds an AnimatorController from JSON text, turning the names in the file into indices as it
// goes. The order matters: clip libraries, the controller's own clips, parameters and then layers,
// because motions and conditions look up clips and parameters that must already be in their
// vectors. Stored indices are positions in those vectors, so nothing may be reordered or removed
// once they are resolved. The readers report bad input by throwing through Fail; Parse catches it,
// logs one line and returns null, so a half-filled controller never reaches the caller.
[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what); }

// Returns a reference into `object`, which must outlive its use. A value that is not a JSON object
// finds nothing and gets the same error as a missing key.
const json& Member(const json& object, const char* key, const std::string& where) {
  auto it = object.find(key);
  if (it == object.end()) Fail(where + ": missing \"" + key + "\"");
  return *it;
}

// `first` is the index of x: 0 for a bare vector, 1 for a key row that starts with its time, which
// therefore needs at least four entries. Further entries are ignored.
Vector3 ReadVector(const json& row, std::size_t first, const std::string& where) {
  if (!row.is_array() || row.size() < first + 3) Fail(where + ": expected [" + (first ? "t, " : "") + "x, y, z]");
  return Vector3(row[first].get<float>(), row[first + 1].get<float>(), row[first + 2].get<float>());
}

// `convert` gets the whole row, time included, so it reads its value from index 1 on. Each row
// adds one time and one value, which keeps the two lists the same length.
template <class T, class Convert>
KeyTrack<T> ReadKeys(const json& rows, const std::string& where, Convert convert) {
  if (!rows.is_array() || rows.empty()) Fail(where + ": expected a list of keys");
  KeyTrack<T> track;
  for (const json& row : rows) {
    // Must come before row[0]: indexing a const json array past its end is undefined and does not
    // throw.
    if (!row.is_array() || row.empty()) Fail(where + ": a key is not a list");
    const float t = row[0].get<float>();
    // Equal times pass, so 0, 0.5, 0.5, 1 is accepted while 0, 0.5, 0.4 is refused.
    if (!track.times.empty() && t < track.times.back()) Fail(where + ": key times must not decrease");
    track.times.push_back(t);
    track.values.push_back(convert(row));
  }
  return track;
}

AnimationClip ReadClip(const json& j) {
  AnimationClip clip;
  clip.name = Member(j, "name", "clip").get<std::string>();
  const std::string where = "clip '" + clip.name + "'";
  clip.length = j.value("length", 1.0f);
  // Also refuses a positive number so small that it became zero as a float.
  if (!(clip.length > 0.0f)) Fail(where + ": length must be positive");
  clip.loop = j.value("loop", true);
  if (j.contains("rootVelocity")) clip.rootVelocity = ReadVector(j["rootVelocity"], 0, where + " rootVelocity");
  if (j.contains("bones")) {
    for (const auto& [boneName, keys] : j["bones"].items()) {
      const auto bone = HumanBoneFromName(boneName);
      if (!bone) Fail(where + ": unknown bone '" + boneName + "'");
      AnimationClip::BoneTrack track;
      track.bone = static_cast<int>(*bone);
      const std::string at = where + " bone " + boneName;
      if (keys.contains("rot")) {
        // Rows are [t, x, y, z] with angles in degrees, converted to quaternions once here at
        // load.
        track.rotation = ReadKeys<Quaternion>(keys["rot"], at + " rot",
                                              [&](const json& row) { return EulerDegrees(ReadVector(row, 1, at)); });
      }
      if (keys.contains("pos")) {
        track.position =
            ReadKeys<Vector3>(keys["pos"], at + " pos", [&](const json& row) { return ReadVector(row, 1, at); });
      }
      clip.tracks.push_back(std::move(track));
    }
  }
  if (j.contains("events")) {
    for (const json& e : j["events"]) {
      clip.events.push_back({e.value("at", 0.0f), Member(e, "function", where + " event").get<std::string>()});
    }
  }
  if (j.contains("curves")) {
    for (const auto& [parameter, keys] : j["curves"].items()) {
      const std::string at = where + " curve " + parameter;
      // The curve keeps its parameter by name, because clips are read before the parameters; Parse
      // checks the name once both are there.
      clip.curves.push_back({parameter, ReadKeys<float>(keys, at, [&](const json& row) {
                               // ReadKeys only guarantees one entry, the time, so the value needs
                               // its own check.
                               if (row.size() < 2) Fail(at + ": expected [t, value]");
                               return row[1].get<float>();
                             })});
    }
  }
  return clip;
}

void ReadClips(const json& list, std::vector<AnimationClip>& clips) {
  for (const json& j : list) {
    AnimationClip clip = ReadClip(j);
    // `clips` holds what earlier libraries added as well, so a name must be unique across all
    // libraries and the controller itself. ClipIndex relies on that to find one clip per name.
    auto same = std::find_if(clips.begin(), clips.end(), [&](const AnimationClip& c) { return c.name == clip.name; });
    if (same != clips.end()) Fail("clip '" + clip.name + "' is defined twice");
    clips.push_back(std::move(clip));
  }
}

AnimatorParameterType ReadParameterType(const std::string& type, const std::string& where) {
  if (type == "float") return AnimatorParameterType::Float;
  if (type == "int") return AnimatorParameterType::Int;
  if (type == "bool") return AnimatorParameterType::Bool;
  if (type == "trigger") return AnimatorParameterType::Trigger;
  // Fail never returns, so this path needs no return value.
  Fail(where + ": unknown type '" + type + "'");
}

ConditionMode ReadMode(const std::string& mode, const std::string& where) {
  static const std::pair<const char*, ConditionMode> kModes[] = {
      {"If", ConditionMode::If},     {"IfNot", ConditionMode::IfNot},   {"Greater", ConditionMode::Greater},
      {"Less", ConditionMode::Less}, {"Equals", ConditionMode::Equals}, {"NotEqual", ConditionMode::NotEqual}};
  for (const auto& [name, value] : kModes) {
    if (mode == name) return value;
  }
  Fail(where + ": unknown condition mode '" + mode + "'");
}

// Reads layers against a controller whose clips and parameters are already complete. It holds only
// a reference, so the controller must outlive it.
class ControllerReader {
public:
  explicit ControllerReader(AnimatorController& c) : c_(c) {}

  // A string is a leaf naming a clip; anything else must be an object with "blend" and "children",
  // whose motions are read by recursion. For a blend, `clip` stays -1, which tells it from a leaf.
  AnimatorMotion ReadMotion(const json& j, const std::string& where) {
    AnimatorMotion motion;
    if (j.is_string()) {
      motion.clip = c_.ClipIndex(j.get<std::string>());
      if (motion.clip < 0) Fail(where + ": unknown clip '" + j.get<std::string>() + "'");
      return motion;
    }
    const std::string parameter = Member(j, "blend", where).get<std::string>();
    motion.parameter = FloatParameter(parameter, where);
    for (const json& child : Member(j, "children", where)) {
      motion.children.push_back(
          AnimatorBlendChild{child.value("threshold", 0.0f), ReadMotion(Member(child, "motion", where), where)});
    }
    if (motion.children.empty()) Fail(where + ": a blend needs children");
    // Children may be listed in any order in the file. The stable sort keeps file order among
    // equal thresholds: 1, 0, 1 becomes 0, then the first 1, then the second.
    std::stable_sort(motion.children.begin(), motion.children.end(),
                     [](const auto& a, const auto& b) { return a.threshold < b.threshold; });
    return motion;
  }

  AnimatorLayer ReadLayer(const json& j) {
    AnimatorLayer layer;
    layer.name = Member(j, "name", "layer").get<std::string>();
    const std::string where = "layer '" + layer.name + "'";
    layer.weight = j.value("weight", 1.0f);
    for (const json& s : Member(j, "states", where)) {
      AnimatorState state;
      state.name = Member(s, "name", where + " state").get<std::string>();
      state.tag = s.value("tag", std::string());
      state.speed = s.value("speed", 1.0f);
      if (s.contains("motion")) state.motion = ReadMotion(s["motion"], where + " state '" + state.name + "'");
      // Checked before the push, so the lookup sees only earlier states and not this one.
      if (layer.StateIndex(state.name) >= 0) Fail(where + ": state '" + state.name + "' is defined twice");
      layer.states.push_back(std::move(state));
    }
    // Without "default", defaultState stays 0, which is a valid index only because at least one
    // state exists.
    if (layer.states.empty()) Fail(where + ": a layer needs states");
    if (j.contains("default")) {
      layer.defaultState = layer.StateIndex(j["default"].get<std::string>());
      if (layer.defaultState < 0) Fail(where + ": unknown default state");
    }
    if (j.contains("mask")) {
      // Sized to the full bone count so that every bone index is in range; without a "mask" key
      // the vector stays empty.
      layer.mask.assign(kHumanBoneCount, false);
      for (const json& b : j["mask"]) {
        const auto bone = HumanBoneFromName(b.get<std::string>());
        if (!bone) Fail(where + ": unknown bone '" + b.get<std::string>() + "' in mask");
        layer.mask[static_cast<int>(*bone)] = true;
      }
    }
    if (j.contains("transitions")) {
      // Read after all states, so a transition may name any state of the layer wherever it is
      // listed. File order is kept, as it is the priority order.
      for (const json& t : j["transitions"]) layer.transitions.push_back(ReadTransition(t, layer, where));
    }
    return layer;
  }

private:
  int FloatParameter(const std::string& name, const std::string& where) {
    const int index = c_.ParameterIndex(name);
    // The index test comes first, so an unknown name never indexes `parameters`.
    if (index < 0 || c_.parameters[index].type != AnimatorParameterType::Float) {
      Fail(where + ": '" + name + "' is not a float parameter");
    }
    return index;
  }

  AnimatorTransition ReadTransition(const json& j, const AnimatorLayer& layer, const std::string& where) {
    AnimatorTransition t;
    const std::string from = Member(j, "from", where + " transition").get<std::string>();
    const std::string to = Member(j, "to", where + " transition").get<std::string>();
    const std::string at = where + " transition " + from + " -> " + to;
    // -1 stands both for "Any" and for a failed lookup, so the next line tests the name again to
    // tell them apart. "Any" is thereby reserved as a source name.
    t.from = from == "Any" ? -1 : layer.StateIndex(from);
    if (from != "Any" && t.from < 0) Fail(at + ": unknown state '" + from + "'");
    t.to = layer.StateIndex(to);
    if (t.to < 0) Fail(at + ": unknown state '" + to + "'");
    t.hasExitTime = j.value("hasExitTime", false);
    t.exitTime = j.value("exitTime", 1.0f);
    // A negative duration becomes 0.
    t.duration = std::max(0.0f, j.value("duration", 0.1f));
    t.canTransitionToSelf = j.value("canTransitionToSelf", false);
    if (j.contains("conditions")) {
      for (const json& c : j["conditions"]) {
        AnimatorCondition condition;
        const std::string name = Member(c, "parameter", at).get<std::string>();
        condition.parameter = c_.ParameterIndex(name);
        if (condition.parameter < 0) Fail(at + ": unknown parameter '" + name + "'");
        condition.mode = ReadMode(c.value("mode", std::string("If")), at);
        condition.threshold = c.value("threshold", 0.0f);
        // lround takes halves away from zero: 2.5 gives 3 and -2.5 gives -3.
        condition.wholeThreshold = std::lround(condition.threshold);
        t.conditions.push_back(condition);
      }
    }
    // An exit time alone is enough, and so is a single condition.
    if (!t.hasExitTime && t.conditions.empty()) Fail(at + ": needs a condition or an exit time");
    return t;
  }

  AnimatorController& c_;
};

}  // namespace

AnimatorController::AnimatorController() {
  static std::atomic<std::uint64_t> lastSerial{0};
  // The atomic increment gives controllers built on different threads different serials. The first
  // is 1, so 0 can mean "no controller yet" to a caller.
  serial_ = ++lastSerial;
}

// Exact, case-sensitive search, -1 when absent. ReadLayer also calls it on a layer still being
// filled, where it finds only the states read so far.
int AnimatorLayer::StateIndex(std::string_view stateName) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == stateName) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::ParameterIndex(std::string_view name) const {
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::ClipIndex(std::string_view name) const {
  for (std::size_t i = 0; i < clips.size(); ++i) {
    if (clips[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view path) {
  const auto text = Resources::LoadText(path);
  if (!text) {
    Log::Error("animator controller '" + std::string(path) + "' not found");
    return nullptr;
  }
  return Parse(path, *text);
}

// Every fault after this point ends in the catch below, including syntax and type errors from the
// JSON library, whose exceptions derive from std::exception.
std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view path, std::string_view text) {
  auto controller = std::make_shared<AnimatorController>();
  controller->path = std::string(path);
  try {
    const json j = json::parse(text);
    if (j.contains("clipLibraries")) {
      for (const json& library : j["clipLibraries"]) {
        const std::string libraryPath = library.get<std::string>();
        const auto libraryText = Resources::LoadText(libraryPath);
        if (!libraryText) Fail("clip library '" + libraryPath + "' not found");
        // The parsed library is a temporary that lives until the end of this statement, long
        // enough for ReadClips to copy what it needs out of the reference from Member.
        ReadClips(Member(json::parse(*libraryText), "clips", libraryPath), controller->clips);
      }
    }
    // Comes after the libraries, yet a clip here cannot override a library clip of the same name:
    // that is an error.
    if (j.contains("clips")) ReadClips(j["clips"], controller->clips);
    for (const json& p : Member(j, "parameters", "controller")) {
      AnimatorParameter parameter;
      parameter.name = Member(p, "name", "parameter").get<std::string>();
      parameter.type = ReadParameterType(p.value("type", std::string("float")), "parameter '" + parameter.name + "'");
      if (p.contains("default")) {
        parameter.defaultValue =
            p["default"].is_boolean() ? (p["default"].get<bool>() ? 1.0f : 0.0f) : p["default"].get<float>();
      }
      if (controller->ParameterIndex(parameter.name) >= 0) Fail("parameter '" + parameter.name + "' is defined twice");
      controller->parameters.push_back(std::move(parameter));
    }
    // Clips and parameters are complete from here on, as the reader requires.
    ControllerReader reader(*controller);
    for (const json& layer : Member(j, "layers", "controller")) controller->layers.push_back(reader.ReadLayer(layer));
    if (controller->layers.empty()) Fail("a controller needs a layer");
    for (const AnimationClip& clip : controller->clips) {
      for (const AnimationCurve& curve : clip.curves) {
        const int index = controller->ParameterIndex(curve.parameter);
        if (index < 0 || controller->parameters[index].type != AnimatorParameterType::Float) {
          Fail("clip '" + clip.name + "' curve drives '" + curve.parameter + "', which is not a float parameter");
        }
        // Several clips may drive one parameter, but its index is listed once: curves on
        // parameters 2, 5 and 2 give 2, 5.
        if (std::find(controller->curveParameters.begin(), controller->curveParameters.end(), index) ==
            controller->curveParameters.end()) {
          controller->curveParameters.push_back(index);
        }
      }
    }
  } catch (const std::exception& e) {
    Log::Error("animator controller '" + std::string(path) + "': " + e.what());
    return nullptr;
  }
  return controller;
}

}  // namespace engine
