#pragma once

// Shared fixture of the audio tests: a fresh runtime per test mixing into
// the silent backend, quiet logs, and clips made in code.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"

namespace audiotest {

inline constexpr double kFrame = 1.0 / 60.0;
inline constexpr int kRate = 44100;  // the silent backend's rate

// A constant signal: every mixed sample of a 2D source is value × gain.
inline engine::AudioClipPtr ConstantClip(float value, float seconds, int rate = kRate, int channels = 1) {
  const auto frames = static_cast<std::size_t>(seconds * static_cast<float>(rate));
  return engine::AudioClip::FromSamples("constant", std::vector<float>(frames * channels, value), channels, rate);
}

// Sets named float and text fields as a content file would; the rest stay.
struct ContentFields final : engine::FieldVisitor {
  std::map<std::string, float, std::less<>> floats;
  std::map<std::string, std::string, std::less<>> strings;

  void Value(std::string_view name, float& v) override {
    if (auto it = floats.find(name); it != floats.end()) v = it->second;
  }
  void Value(std::string_view name, std::string& v) override {
    if (auto it = strings.find(name); it != strings.end()) v = it->second;
  }
  void Value(std::string_view, bool&) override {}
  void Value(std::string_view, int&) override {}
  void Value(std::string_view, double&) override {}
  void Value(std::string_view, engine::Vector2&) override {}
  void Value(std::string_view, engine::Vector3&) override {}
  void Value(std::string_view, engine::Vector4&) override {}
  void Value(std::string_view, engine::Quaternion&) override {}
  void Reference(std::string_view, engine::RefBase&, const engine::RefKind&) override {}
  bool BeginList(std::string_view, std::size_t&) override { return false; }
  void EndList() override {}
  bool BeginStruct(std::string_view) override { return false; }
  void EndStruct() override {}
};

class AudioTest : public ::testing::Test {
protected:
  AudioTest() {
    engine::Log::SetEchoToStderr(false);
    engine::Resources::SetRoot(HEROCITY_CONTENT_DIR);
    runtime_.scenes().CreateEmptyScene("Test");
  }
  void Step(int frames = 1, double dt = kFrame) { runtime_.RunFrames(frames, dt); }
  engine::AudioSystem& audio() { return runtime_.System<engine::AudioSystem>(); }

  // A 2D source on a new object, playing `clip` once from now.
  engine::AudioSource* Playing(const engine::AudioClipPtr& clip, bool loop = false, const char* name = "Source") {
    auto* source = engine::GameObject::Create(name)->AddComponent<engine::AudioSource>();
    source->SetClip(clip);
    source->SetLoop(loop);
    source->Play();
    return source;
  }
  // Left and right samples of the last frame's mix, averaged over it.
  std::pair<float, float> MeanLevels() {
    const auto mix = audio().lastMix();
    double left = 0.0;
    double right = 0.0;
    for (std::size_t i = 0; i + 1 < mix.size(); i += 2) {
      left += mix[i];
      right += mix[i + 1];
    }
    const double n = static_cast<double>(mix.size() / 2);
    return {static_cast<float>(left / n), static_cast<float>(right / n)};
  }

  engine::LogCapture log_;
  engine::Runtime runtime_;
};

}  // namespace audiotest
