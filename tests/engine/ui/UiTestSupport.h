#pragma once

// Shared fixture of the UI tests: a fresh runtime and scene per test, the
// UI components registered, the reference screen size, and helpers that
// build canvases and widgets in code.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Device.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRegistration.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

inline constexpr double kFrame = 1.0 / 60.0;

// Names parameterised cases after their description ("upper-right corner"
// reads UpperRightCorner), so a failing case names itself.
struct CaseName {
  template <class P>
  std::string operator()(const ::testing::TestParamInfo<P>& info) const {
    std::string name;
    bool upper = true;
    for (const char c : std::string(info.param.what)) {
      const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
      if (!alnum) {
        upper = true;
        continue;
      }
      name += upper && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
      upper = false;
    }
    return name;
  }
};

class UiTest : public ::testing::Test {
protected:
  UiTest() {
    engine::Log::SetEchoToStderr(false);
    engine::Resources::SetRoot(HEROCITY_CONTENT_DIR);
    engine::RegisterUiComponents();
    engine::Device::SetScreenSize(1920, 1080);
    runtime_.scenes().CreateEmptyScene("Test");
  }
  // The screen size is process-wide; the next test starts from the reference.
  ~UiTest() override { engine::Device::SetScreenSize(1920, 1080); }

  void Step(int frames = 1, double dt = kFrame) { runtime_.RunFrames(frames, dt); }
  engine::UiSystem& ui() { return runtime_.System<engine::UiSystem>(); }
  engine::InputSystem& input() { return runtime_.System<engine::InputSystem>(); }

  // A press and release at `at` (screen pixels), over the next two frames.
  void Tap(const engine::Vector2& at) {
    input().SetPointerPosition(at);
    input().PressPointer(0);
    Step(2);
  }

  static engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->AddComponent<engine::RectTransform>();
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
  }

  // A widget under `parent` with a RectTransform laid out as given.
  static engine::RectTransform* MakeRect(const std::string& name, engine::GameObject& parent,
                                         engine::Vector2 anchorMin = engine::Vector2(0.5f),
                                         engine::Vector2 anchorMax = engine::Vector2(0.5f),
                                         engine::Vector2 position = engine::Vector2(0.0f),
                                         engine::Vector2 size = engine::Vector2(100.0f)) {
    engine::GameObject* go = engine::GameObject::Create(name, &parent.transform());
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
  }

  // A full-screen widget of type W with an image to hit.
  template <class W>
  static W* MakeFullScreen(const std::string& name, engine::Canvas& canvas) {
    engine::RectTransform* rect = MakeRect(name, canvas.gameObject(), engine::Vector2(0.0f), engine::Vector2(1.0f),
                                           engine::Vector2(0.0f), engine::Vector2(0.0f));
    rect->gameObject().AddComponent<engine::Image>();
    return rect->gameObject().AddComponent<W>();
  }

  engine::LogCapture log_;
  engine::Runtime runtime_;
};

}  // namespace uitest
