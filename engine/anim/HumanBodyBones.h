#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace engine {

// The humanoid bones a character body may have. A bone is the descendant of
// the animator's object whose name is the bone's name ("Hips", "LeftUpperArm"),
// so a body built in a template or in code needs no separate bone map.
enum class HumanBodyBones {
  Hips,
  Spine,
  Chest,
  Head,
  LeftUpperArm,
  LeftLowerArm,
  LeftHand,
  RightUpperArm,
  RightLowerArm,
  RightHand,
  LeftUpperLeg,
  LeftLowerLeg,
  LeftFoot,
  RightUpperLeg,
  RightLowerLeg,
  RightFoot,
  Count
};

inline constexpr int kHumanBoneCount = static_cast<int>(HumanBodyBones::Count);

inline constexpr std::array<std::string_view, kHumanBoneCount> kHumanBoneNames = {
    "Hips",     "Spine",         "Chest",         "Head",      "LeftUpperArm", "LeftLowerArm",
    "LeftHand", "RightUpperArm", "RightLowerArm", "RightHand", "LeftUpperLeg", "LeftLowerLeg",
    "LeftFoot", "RightUpperLeg", "RightLowerLeg", "RightFoot"};

inline std::string_view HumanBoneName(HumanBodyBones bone) { return kHumanBoneNames[static_cast<int>(bone)]; }

inline std::optional<HumanBodyBones> HumanBoneFromName(std::string_view name) {
  for (int i = 0; i < kHumanBoneCount; ++i) {
    if (kHumanBoneNames[i] == name) return static_cast<HumanBodyBones>(i);
  }
  return std::nullopt;
}

}  // namespace engine
