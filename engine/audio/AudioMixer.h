#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"

namespace engine {

// What a mixer resource file holds: groups (each may name a parent group,
// the first one is the root) and the parameters exposed to code, each
// bound to one group's volume.
struct AudioMixerDefinition {
  struct Group {
    std::string name;
    std::string parent;
    float volume = 0.0f;  // dB
    void Fields(FieldVisitor& v) {
      v("name", name);
      v("parent", parent);
      v("volume", volume);
    }
  };
  struct Exposed {
    std::string name;
    std::string group;
    void Fields(FieldVisitor& v) {
      v("name", name);
      v("group", group);
    }
  };
  std::vector<Group> groups;
  std::vector<Exposed> exposed;
  void Fields(FieldVisitor& v) {
    v("groups", groups);
    v("exposed", exposed);
  }
};

// A tree of groups whose volumes (in decibels) multiply down to the
// sources routed into them. Exposed parameters set a group's volume by
// name; at or below the floor (-80 dB) a group is silent.
class AudioMixer {
public:
  static constexpr float kSilentDecibels = -80.0f;
  static constexpr float kMaxDecibels = 20.0f;

  // Null (with the reason in `error`) when groups are unnamed, duplicated,
  // have unknown or cyclic parents, or an exposed parameter names no group.
  static std::unique_ptr<AudioMixer> Build(std::string name, const AudioMixerDefinition& definition,
                                           std::string& error);

  const std::string& name() const { return name_; }
  // -1 when there is no such group.
  int FindGroup(std::string_view group) const;

  // False for an unknown name or a value that is not a number.
  bool SetFloat(std::string_view parameter, float decibels);
  bool GetFloat(std::string_view parameter, float& decibels) const;

  // The linear gain of a group: its volume and every ancestor's.
  float GroupGain(int group) const;

  static float DecibelsToGain(float decibels);

private:
  struct Group {
    std::string name;
    int parent = -1;
    float decibels = 0.0f;
  };
  struct Parameter {
    std::string name;
    int group = 0;
  };
  AudioMixer() = default;
  const Parameter* FindParameter(std::string_view parameter) const;

  std::string name_;
  std::vector<Group> groups_;
  std::vector<Parameter> parameters_;
};

}  // namespace engine
