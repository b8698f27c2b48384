#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class Canvas;
class Component;
class GameObject;
class InputField;
struct RectFrame;

// The UI of the running game: the active canvases, the layout pass, the
// draw list for the renderer, and pointer and text input for the widgets.
// Created by the first canvas that is enabled.
class UiSystem final : public EngineSystem {
public:
  // Right after input is latched, so widgets react before Update.
  int Order() const override { return -900; }
  void OnFrameStart() override;
  // Lays everything out just before drawing, after all frame logic.
  void OnRender() override;

  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);
  // The enabled canvases, by ascending sorting order (ties in the order
  // they were enabled). Valid until the next call.
  const std::vector<Canvas*>& ActiveCanvases();

  // Arranges layout groups from each canvas down and rebuilds the draw
  // list. Runs before every draw and before pointer events.
  void Layout();
  // What the last layout produced; the pointers hold until the frame ends.
  const std::vector<UiCanvasBatch>& canvasBatches() const { return batches_; }
  const std::vector<UiDrawItem>& drawItems() const { return items_; }

  // The widget a screen point hits: on the highest overlay canvas that has
  // a hit, the last graphic in hierarchy order that takes the pointer.
  // Uses the last layout.
  GameObject* Raycast(const Vector2& screenPoint) const;
  // A full press and release on the object (the console's `ui click`):
  // false when it is hidden or nothing there takes clicks.
  bool Click(GameObject& object);

  // Pointer events anywhere on the screen, widget hit or not (closing a
  // notice on any touch).
  Event<const PointerEventData&> onPointerDown;
  Event<const PointerEventData&> onPointerUp;

  // Text typed by the player goes to the focused input field.
  void SubmitText(std::string_view typed);
  InputField* focusedField() const;
  void SetFocus(InputField* field);
  void ClearFocus(const InputField* field);

  // Where the camera is; world canvases that face the camera turn to it.
  void SetViewPoint(const Vector3& position) { viewPoint_ = position; }

private:
  // One canvas's last layout, and what it was made from.
  struct CanvasLayout {
    Ref<Canvas> canvas;
    std::vector<UiDrawItem> items;
    std::vector<std::uint64_t> inputs;
    bool valid = false;
    // Layout groups and scroll views arrange widgets as a side effect of
    // the layout: such a canvas is laid out every time.
    bool arranges = false;
  };
  // What a component is to the layout; fixed by its class.
  enum class LayoutRole : std::uint8_t { kOther, kRect, kGraphic, kArranger };
  LayoutRole RoleOf(const std::type_info& type, const Component& component);
  // Found once by casting: a cast per component per frame cost more than
  // the layout it saved.
  LayoutRole FindRole(const std::type_info& type, const Component& component);
  // What a canvas's layout reads, compared word by word with the last
  // record as it is walked: an unchanged canvas costs one comparison per
  // word. From the first difference on, the new record is written out.
  class InputRecord {
  public:
    // `last` may be `fresh` itself when there is nothing to compare with.
    InputRecord(const std::vector<std::uint64_t>& last, std::vector<std::uint64_t>& fresh);
    // Small enough to inline: the walk calls it for every word. Once the
    // record differs, `next_` and `end_` are equal and every word appends.
    void Word(std::uint64_t word) {
      if (next_ != end_ && *next_ == word) {
        ++next_;
      } else {
        Append(word);
      }
    }
    bool Unchanged() const { return matching_ && next_ == end_; }
    // Leaves the whole new record in `fresh`.
    void Finish();

  private:
    void Append(std::uint64_t word);
    void Diverge();
    const std::uint64_t* begin_;
    const std::uint64_t* next_;
    const std::uint64_t* end_;
    std::vector<std::uint64_t>& fresh_;
    bool matching_ = true;
  };
  void LayOutCanvas(Canvas& canvas, CanvasLayout& cached);
  // Everything the layout of a canvas reads, into `out`; false when the
  // canvas holds widgets that arrange others.
  bool RecordInputs(const GameObject& object, InputRecord& out);
  void Visit(GameObject& object, const RectFrame& frame);
  void HandlePointer();
  void HandleKeys();
  // The first component from the object up to its canvas that takes
  // pointer events.
  static Component* HandlerFor(GameObject& object);
  void EndFocusUnless(const Component* keep);

  std::vector<std::unique_ptr<CanvasLayout>> canvases_;
  std::vector<Canvas*> sorted_;
  std::vector<CanvasLayout*> sortedLayouts_;
  std::vector<std::uint64_t> inputs_;
  // Each class's role, and the last few asked for.
  std::vector<std::pair<const std::type_info*, LayoutRole>> roles_;
  std::array<std::pair<const std::type_info*, LayoutRole>, 64> recentRoles_{};
  std::vector<UiCanvasBatch> batches_;
  std::vector<UiDrawItem> items_;
  Ref<Component> pressed_;
  Ref<InputField> focused_;
  Vector2 pressPosition_{0.0f};
  Vector2 lastPosition_{0.0f};
  std::optional<Vector3> viewPoint_;
  // The viewport rectangle of the scroll view being visited, if any.
  bool clipping_ = false;
  Rect clip_;
};

}  // namespace engine
