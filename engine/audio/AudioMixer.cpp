/*
 * Turns a mixer definition into groups linked by parent index, and answers volume changes and gain
 * queries on them. Build rejects bad input first, so the later walks can rely on valid parent
 * indices and on chains that end. SetFloat changes a group's decibels through an exposed name, and
 * GroupGain reads them afresh on each call.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine {

std::unique_ptr<AudioMixer> AudioMixer::Build(std::string name, const AudioMixerDefinition& definition,
                                              std::string& error) {
  std::unique_ptr<AudioMixer> mixer(new AudioMixer());
  mixer->name_ = std::move(name);
  if (definition.groups.empty()) {
    error = "a mixer needs at least one group";
    return nullptr;
  }
  for (const auto& g : definition.groups) {
    if (g.name.empty() || mixer->FindGroup(g.name) >= 0) {
      error = g.name.empty() ? "a group has no name" : "group '" + g.name + "' is defined twice";
      return nullptr;
    }
    // A NaN volume would pass through pow into the gain of this group and of those below it.
    if (!std::isfinite(g.volume)) {
      error = "group '" + g.name + "' has no valid volume";
      return nullptr;
    }
    mixer->groups_.push_back({g.name, -1, g.volume});
  }
  // Parents are linked in a second pass because a group may name one that is listed after it.
  for (std::size_t i = 0; i < definition.groups.size(); ++i) {
    const std::string& parent = definition.groups[i].parent;
    if (parent.empty()) continue;
    const int p = mixer->FindGroup(parent);
    if (p < 0) {
      error = "group '" + definition.groups[i].name + "' has unknown parent '" + parent + "'";
      return nullptr;
    }
    mixer->groups_[i].parent = p;
  }
  // A cycle would make the gain walk endless: every chain must end at a root.
  for (std::size_t i = 0; i < mixer->groups_.size(); ++i) {
    int at = static_cast<int>(i);
    for (std::size_t hops = 0; at >= 0; ++hops) {
      // A chain without a cycle visits each group at most once, so more hops than groups proves a
      // loop.
      if (hops > mixer->groups_.size()) {
        error = "group '" + mixer->groups_[i].name + "' is its own ancestor";
        return nullptr;
      }
      at = mixer->groups_[static_cast<std::size_t>(at)].parent;
    }
  }
  for (const auto& e : definition.exposed) {
    const int g = mixer->FindGroup(e.group);
    if (e.name.empty() || g < 0 || mixer->FindParameter(e.name) != nullptr) {
      error = "exposed parameter '" + e.name + "' must have a unique name and a known group";
      return nullptr;
    }
    mixer->parameters_.push_back({e.name, g});
  }
  return mixer;
}

int AudioMixer::FindGroup(std::string_view group) const {
  for (std::size_t i = 0; i < groups_.size(); ++i) {
    if (groups_[i].name == group) return static_cast<int>(i);
  }
  return -1;
}

const AudioMixer::Parameter* AudioMixer::FindParameter(std::string_view parameter) const {
  for (const Parameter& p : parameters_) {
    if (p.name == parameter) return &p;
  }
  return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
  const Parameter* p = FindParameter(parameter);
  if (p == nullptr || !std::isfinite(decibels)) return false;
  // Stored as given (a fade may step a little past the floor); the gain
  // clamps to the mixer's range.
  groups_[static_cast<std::size_t>(p->group)].decibels = decibels;
  return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
  const Parameter* p = FindParameter(parameter);
  if (p == nullptr) return false;
  decibels = groups_[static_cast<std::size_t>(p->group)].decibels;
  return true;
}

float AudioMixer::DecibelsToGain(float decibels) {
  // Without this cut, -80 dB would still give a gain of 0.0001. Above it, every 20 dB is a factor
  // of ten: 0 dB gives 1, -20 dB gives 0.1, and 20 dB or more gives 10.
  if (decibels <= kSilentDecibels) return 0.0f;
  return std::pow(10.0f, std::min(decibels, kMaxDecibels) / 20.0f);
}

float AudioMixer::GroupGain(int group) const {
  float gain = 1.0f;
  // Each group is clamped on its own before the product: -20 dB under a parent at -20 dB gives 0.1
  // * 0.1 = 0.01. One silent ancestor silences the result, and a negative index gives 1.
  for (int at = group; at >= 0; at = groups_[static_cast<std::size_t>(at)].parent) {
    gain *= DecibelsToGain(groups_[static_cast<std::size_t>(at)].decibels);
  }
  return gain;
}

}  // namespace engine
