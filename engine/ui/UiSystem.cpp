/*
 * Turns the active canvases into a flat draw list and feeds pointer and key input to the widgets.
 * Layout sorts the canvases and, for each, either copies the items cached from last time or walks
 * the hierarchy with Visit; items_ and batches_ then serve both the renderer and Raycast. Input
 * runs at frame start, with a fresh layout before any hit test, and the draw list is rebuilt in
 * OnRender. Widget callbacks may destroy objects, so the pressed widget and the focused field are
 * held as Ref and read again after each call.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <bit>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

PointerTarget* AsTarget(Component* component) { return dynamic_cast<PointerTarget*>(component); }

bool IsWithin(const GameObject& object, const GameObject& ancestor) {
  return object.transform().IsChildOf(ancestor.transform()) || &object == &ancestor;
}

// The object a scroll view shows its content through: the child its
// ScrollRect names as viewport, or the ScrollRect's own object when it
// names none.
bool IsScrollViewport(const GameObject& object) {
  if (const auto* own = object.GetComponent<ScrollRect>(); own && own->isActiveAndEnabled() && !own->viewport) {
    return true;
  }
  // Only the direct parent is examined, so a viewport deeper below its ScrollRect is not
  // recognised here.
  const Transform* parent = object.transform().parent();
  if (parent == nullptr) return false;
  const auto* scroll = parent->gameObject().GetComponent<ScrollRect>();
  return scroll != nullptr && scroll->isActiveAndEnabled() && scroll->viewport &&
         &scroll->viewport.Get()->gameObject() == &object;
}

// Two floats as one word of a layout record, bit for bit (a -0 or NaN
// written over a 0 or NaN is still a change).
std::uint64_t Pair(float a, float b) {
  return std::bit_cast<std::uint32_t>(a) | (std::uint64_t{std::bit_cast<std::uint32_t>(b)} << 32);
}

// Rectangles that do not overlap give a size of 0, never a negative one, which xMin and xMax would
// otherwise read as a flipped rectangle. Spans 0 to 100 and 80 to 150 give x 80 and width 20;
// spans 0 to 10 and 20 to 30 give x 20 and width 0.
Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

void UiSystem::AddCanvas(Canvas& canvas) {
  for (const auto& known : canvases_) {
    if (known->canvas == &canvas) return;
  }
  // Each layout has its own allocation, so the pointers in sortedLayouts_ stay good when canvases_
  // grows.
  canvases_.push_back(std::make_unique<CanvasLayout>());
  canvases_.back()->canvas = &canvas;
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
  // Entries whose canvas is already gone are swept out along the way.
  std::erase_if(canvases_, [&](const auto& known) { return known->canvas == &canvas || !known->canvas; });
}

// Fills sorted_ and sortedLayouts_ in step: index i in both refers to the same canvas, and Layout
// relies on that.
const std::vector<Canvas*>& UiSystem::ActiveCanvases() {
  sorted_.clear();
  sortedLayouts_.clear();
  for (const auto& known : canvases_) {
    Canvas* canvas = known->canvas.Get();
    if (canvas == nullptr || !canvas->isActiveAndEnabled()) continue;
    sorted_.push_back(canvas);
    sortedLayouts_.push_back(known.get());
  }
  // Insertion sort: stable, allocation-free, and the list is short.
  for (std::size_t i = 1; i < sorted_.size(); ++i) {
    Canvas* moving = sorted_[i];
    CanvasLayout* movingLayout = sortedLayouts_[i];
    std::size_t j = i;
    // The strict comparison keeps ties in their order; with >= equal canvases would swap places.
    // Orders 5, 1, 5 become 1, 5, 5 with the first 5 still ahead of the second.
    for (; j > 0 && sorted_[j - 1]->sortingOrder > moving->sortingOrder; --j) {
      sorted_[j] = sorted_[j - 1];
      sortedLayouts_[j] = sortedLayouts_[j - 1];
    }
    sorted_[j] = moving;
    sortedLayouts_[j] = movingLayout;
  }
  return sorted_;
}

void UiSystem::OnRender() {
  if (viewPoint_) {
    // Canvases turn before Layout runs, because Layout copies their world matrix into the batch.
    for (Canvas* canvas : ActiveCanvases()) {
      if (canvas->isWorldSpace() && canvas->faceCamera) canvas->FaceTowards(*viewPoint_);
    }
  }
  Layout();
}

void UiSystem::Layout() {
  items_.clear();
  batches_.clear();
  const std::vector<Canvas*>& canvases = ActiveCanvases();
  for (std::size_t i = 0; i < canvases.size(); ++i) {
    Canvas* canvas = canvases[i];
    // The batch is filled in anew on each layout, even when the items come from the cache. A
    // canvas that only moves in the world or changes its sorting order therefore needs no new
    // walk.
    UiCanvasBatch batch;
    batch.canvas = canvas;
    batch.sortingOrder = canvas->sortingOrder;
    batch.worldSpace = canvas->isWorldSpace();
    if (batch.worldSpace) batch.localToWorld = canvas->transform().localToWorldMatrix();
    batch.firstItem = items_.size();
    LayOutCanvas(*canvas, *sortedLayouts_[i]);
    batch.itemCount = items_.size() - batch.firstItem;
    batches_.push_back(batch);
  }
}

// Most canvases stay as they were from one frame to the next (a hidden
// health bar over every character): what their layout reads is compared
// with the last time, and an unchanged canvas reuses its items. Game code
// writes rectangles' fields directly, so the comparison reads the values
// themselves rather than waiting to be told of a change.
void UiSystem::LayOutCanvas(Canvas& canvas, CanvasLayout& cached) {
  GameObject& root = canvas.gameObject();
  const RectFrame frame = FrameOf(root);
  const std::size_t first = items_.size();
  // Once a canvas is found to arrange widgets the flag stays set, and the comparison is skipped
  // from then on.
  if (cached.arranges) {
    Visit(root, frame);
    return;
  }
  // Without a valid earlier record, inputs_ is passed as both arguments, which tells InputRecord
  // that there is nothing to compare with.
  InputRecord record(cached.valid ? cached.inputs : inputs_, inputs_);
  record.Word(Pair(frame.rect.x, frame.rect.y));
  record.Word(Pair(frame.rect.width, frame.rect.height));
  record.Word(Pair(frame.scale.x, frame.scale.y));
  // A scroll view's viewport may be named by the canvas object's parent.
  const Transform* parent = root.transform().parent();
  cached.arranges =
      (parent != nullptr && parent->gameObject().GetComponent<ScrollRect>() != nullptr) || !RecordInputs(root, record);
  // Unchanged is asked only after the whole walk, since a record that merely begins like the old
  // one is still a change.
  if (!cached.arranges && cached.valid && record.Unchanged()) {
    items_.insert(items_.end(), cached.items.begin(), cached.items.end());
    return;
  }
  Visit(root, frame);
  cached.valid = !cached.arranges;
  if (!cached.valid) return;
  // Only the items added since `first` belong to this canvas; those before it come from canvases
  // lower in the order.
  cached.items.assign(items_.begin() + static_cast<std::ptrdiff_t>(first), items_.end());
  record.Finish();
  // Swapping keeps both buffers' memory for the next frame. The record still points into the old
  // buffer, so it must not be used after this.
  cached.inputs.swap(inputs_);
}

// When both arguments are the same vector the range is empty, so the first word already counts as
// a difference and the clear below loses nothing.
UiSystem::InputRecord::InputRecord(const std::vector<std::uint64_t>& last, std::vector<std::uint64_t>& fresh)
    : begin_(last.data()), next_(begin_), end_(&last == &fresh ? begin_ : begin_ + last.size()), fresh_(fresh) {
  fresh_.clear();
}

void UiSystem::InputRecord::Append(std::uint64_t word) {
  if (matching_) Diverge();
  fresh_.push_back(word);
}

// Copies the words that matched so far, then moves next_ to the end so that later words are
// appended. With an old record A B C and new words A X, fresh_ receives A here and X from Append.
void UiSystem::InputRecord::Diverge() {
  matching_ = false;
  fresh_.assign(begin_, next_);
  next_ = end_;
}

// A record that matched throughout has written nothing to fresh_ yet, so its words are copied now.
void UiSystem::InputRecord::Finish() {
  if (matching_) Diverge();
}

UiSystem::LayoutRole UiSystem::RoleOf(const std::type_info& type, const Component& component) {
  // Direct-mapped by the type's address: a crowd's health bars ask for the
  // same few classes hundreds of times a frame.
  auto& recent = recentRoles_[(reinterpret_cast<std::uintptr_t>(&type) >> 4) % recentRoles_.size()];
  // Two classes that share an entry push each other out, which costs a search in roles_ but never
  // gives a wrong role, as the stored type is compared first.
  if (recent.first != &type) recent = {&type, FindRole(type, component)};
  return recent.second;
}

UiSystem::LayoutRole UiSystem::FindRole(const std::type_info& type, const Component& component) {
  auto known = std::find_if(roles_.begin(), roles_.end(), [&](const auto& entry) { return entry.first == &type; });
  if (known != roles_.end()) return known->second;
  LayoutRole role = LayoutRole::kOther;
  if (dynamic_cast<const RectTransform*>(&component) != nullptr) {
    role = LayoutRole::kRect;
  } else if (dynamic_cast<const Graphic*>(&component) != nullptr) {
    role = LayoutRole::kGraphic;
  } else if (dynamic_cast<const LayoutGroup*>(&component) != nullptr ||
             dynamic_cast<const ScrollRect*>(&component) != nullptr) {
    role = LayoutRole::kArranger;
  }
  roles_.emplace_back(&type, role);
  return role;
}

// Walks the same objects as Visit and must cover what Visit reads: an input left out here would
// let a stale layout pass as unchanged. Sprites and strings are not recorded, because the items
// only point to the graphics that hold them.
bool UiSystem::RecordInputs(const GameObject& object, InputRecord& out) {
  // Slot and generation name one object for its whole life, and with it
  // one class: a component made where a destroyed one was is a change.
  auto identity = [&out](const Object& o) { out.Word(std::uint64_t{o.Generation()} << 32 | o.Slot()); };
  auto vector2 = [&out](const Vector2& v) { out.Word(Pair(v.x, v.y)); };
  identity(object);
  for (const auto& component : object.components()) {
    const Component* c = component.get();
    identity(*c);
    const bool live = !c->IsDestroyed() && c->isActiveAndEnabled();
    // Enabling or disabling a component changes this word, and so forces a new layout.
    out.Word(live ? 1 : 0);
    switch (RoleOf(typeid(*c), *c)) {
      case LayoutRole::kRect: {
        const auto* rect = static_cast<const RectTransform*>(c);
        vector2(rect->anchorMin);
        vector2(rect->anchorMax);
        vector2(rect->pivot);
        vector2(rect->anchoredPosition);
        vector2(rect->sizeDelta);
        const Vector3& scale = object.transform().localScale();
        vector2(Vector2(scale.x, scale.y));
        break;
      }
      case LayoutRole::kGraphic: {
        const Color color = static_cast<const Graphic*>(c)->drawColor();
        vector2(Vector2(color.x, color.y));
        vector2(Vector2(color.z, color.w));
        break;
      }
      case LayoutRole::kArranger:
        // The role counts even for a disabled arranger, so enabling it later needs no special
        // handling.
        return false;
      case LayoutRole::kOther:
        break;
    }
  }
  for (const Transform* child : object.transform().children()) {
    const GameObject& next = child->gameObject();
    identity(next);
    const bool shown = next.activeInHierarchy() && !next.IsDestroyed();
    if (!shown) {
      // Nothing below a hidden object is recorded, so changes there cost no layout until it is
      // shown and this word changes.
      out.Word(0);
      continue;
    }
    const Canvas* nested = next.GetComponent<Canvas>();
    const bool ownBatch = nested != nullptr && nested->enabled();
    out.Word(ownBatch ? 2 : 1);
    if (!ownBatch && !RecordInputs(next, out)) return false;
  }
  return true;
}

// Emits the object's own graphics before those of its children, which puts children on top both in
// drawing and in Raycast. The clip state is shared by the whole walk, so it is saved here and
// restored at the end; otherwise siblings of a scroll view would be clipped as well.
void UiSystem::Visit(GameObject& object, const RectFrame& frame) {
  const bool outerClipping = clipping_;
  const Rect outerClip = clip_;
  if (IsScrollViewport(object)) {
    // A scroll view inside another shows only what both viewports let through.
    clip_ = clipping_ ? Intersect(clip_, frame.rect) : frame.rect;
    clipping_ = true;
  }
  LayoutGroup* group = nullptr;
  for (const auto& component : object.components()) {
    Component* c = component.get();
    if (c->IsDestroyed() || !c->isActiveAndEnabled()) continue;
    if (auto* graphic = dynamic_cast<Graphic*>(c)) {
      UiDrawItem item;
      item.graphic = graphic;
      item.image = dynamic_cast<const Image*>(graphic);
      item.text = item.image ? nullptr : dynamic_cast<const Text*>(graphic);
      item.rect = frame.rect;
      item.scale = frame.scale;
      item.color = graphic->drawColor();
      item.clipped = clipping_;
      item.clip = clip_;
      items_.push_back(item);
    } else if (group == nullptr) {
      group = dynamic_cast<LayoutGroup*>(c);
    }
  }
  // Arranging comes before the loop, as the children's frames are computed from the positions it
  // sets. Only the first active layout group of an object is used.
  if (group != nullptr) group->Arrange(frame.localSize());

  for (Transform* child : object.transform().children()) {
    GameObject& next = child->gameObject();
    if (!next.activeInHierarchy() || next.IsDestroyed()) continue;
    // A nested canvas draws in its own batch, in its own order.
    if (const Canvas* nested = next.GetComponent<Canvas>(); nested && nested->enabled()) continue;
    RectTransform* rect = next.GetComponent<RectTransform>();
    if (rect == nullptr) {
      Visit(next, frame);
      continue;
    }
    if (LayoutGroup* fitting = next.GetComponent<LayoutGroup>(); fitting && fitting->isActiveAndEnabled()) {
      // The child is fitted before ComputeFrame, so that its frame takes in any change of size.
      fitting->FitToContent(frame.localSize());
    }
    Visit(next, rect->ComputeFrame(frame));
  }
  clipping_ = outerClipping;
  clip_ = outerClip;
}

// Searches from the top down: the last batch first, and within it the last item first. World
// canvases are passed over, since their rectangles are not in screen pixels.
GameObject* UiSystem::Raycast(const Vector2& screenPoint) const {
  for (auto batch = batches_.rbegin(); batch != batches_.rend(); ++batch) {
    if (batch->worldSpace) continue;
    for (std::size_t i = batch->itemCount; i-- > 0;) {
      const UiDrawItem& item = items_[batch->firstItem + i];
      const Graphic* graphic = item.graphic;
      // A callback earlier in this frame may have hidden or destroyed it.
      if (graphic->IsDestroyed() || !graphic->isActiveAndEnabled() || !graphic->raycastTarget) continue;
      if (item.rect.Contains(screenPoint) && (!item.clipped || item.clip.Contains(screenPoint))) {
        return &graphic->gameObject();
      }
    }
  }
  return nullptr;
}

Component* UiSystem::HandlerFor(GameObject& object) {
  for (Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
    GameObject& at = t->gameObject();
    for (const auto& component : at.components()) {
      Component* c = component.get();
      if (c->IsDestroyed()) continue;
      if (PointerTarget* target = AsTarget(c); target && target->AcceptsPointer()) return c;
    }
    // The canvas's own components have been tried by now; the search does not go beyond the root
    // canvas.
    if (const Canvas* canvas = at.GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) break;
  }
  return nullptr;
}

void UiSystem::OnFrameStart() {
  // Keys go first, so they reach the field that had the focus before this frame's press can move
  // it.
  HandleKeys();
  HandlePointer();
}

void UiSystem::HandlePointer() {
  const bool down = Input::GetMouseButtonDown(0);
  const bool up = Input::GetMouseButtonUp(0);
  // Without a button event or a held widget there is nothing to deliver, and the layout is saved.
  if (!down && !up && !pressed_) return;
  const Vector2 position = Input::mousePosition();
  Layout();

  PointerEventData event;
  event.position = position;
  if (down) {
    pressPosition_ = lastPosition_ = position;
    GameObject* hit = Raycast(position);
    event.hit = hit;
    event.pressPosition = position;
    // Held as a Ref, because ending the focus and raising onPointerDown both run before the widget
    // is called, and either may destroy it.
    Ref<Component> target = hit ? HandlerFor(*hit) : nullptr;
    EndFocusUnless(target.Get());
    onPointerDown.Raise(event);
    // Every callback may destroy anything: handles are re-read after each.
    pressed_ = target;
    if (Component* t = pressed_.Get()) AsTarget(t)->OnPointerDown(event);
  } else if (Component* t = pressed_.Get(); t && position != lastPosition_) {
    event.pressPosition = pressPosition_;
    event.delta = position - lastPosition_;
    event.hit = Raycast(position);
    AsTarget(t)->OnDrag(event);
  }
  if (up) {
    Ref<GameObject> hit = Raycast(position);
    event.hit = hit.Get();
    event.pressPosition = pressPosition_;
    event.delta = position - lastPosition_;
    onPointerUp.Raise(event);
    Ref<Component> target = pressed_;
    // The press is over before the widget hears of it, so a callback that looks at the system
    // again finds nothing pressed.
    pressed_.Reset();
    if (Component* t = target.Get()) AsTarget(t)->OnPointerUp(event);
    Component* t = target.Get();
    GameObject* over = hit.Get();
    // A click needs the release to land on the pressed widget's object or something below it, so
    // dragging off a button and letting go cancels it.
    if (t != nullptr && over != nullptr && IsWithin(*over, t->gameObject())) {
      event.hit = over;
      AsTarget(t)->OnPointerClick(event);
    }
  }
  lastPosition_ = position;
}

// Sends down, up and click straight to the handler, without a raycast, so a widget covered by
// another can still be clicked. onPointerDown and onPointerUp are not raised. The caller should
// run Layout first, as "ui click" does.
bool UiSystem::Click(GameObject& object) {
  if (!object.activeInHierarchy()) return false;
  const Canvas* canvas = object.GetComponentInParent<Canvas>();
  if (canvas == nullptr || !canvas->isActiveAndEnabled()) return false;
  Ref<Component> target = HandlerFor(object);
  if (!target) return false;
  Ref<GameObject> hit = &object;
  EndFocusUnless(target.Get());
  PointerEventData event;
  // The event sits at the middle of the rectangle: x 100, y 50, width 80 and height 20 give 140,
  // 60.
  event.position = event.pressPosition = FrameOf(object).rect.center();
  event.hit = &object;
  if (Component* t = target.Get()) AsTarget(t)->OnPointerDown(event);
  if (Component* t = target.Get()) AsTarget(t)->OnPointerUp(event);
  if (Component* t = target.Get(); t && hit) AsTarget(t)->OnPointerClick(event);
  return true;
}

void UiSystem::HandleKeys() {
  InputField* field = focused_.Get();
  if (field == nullptr) return;
  if (Input::GetKeyDown("Backspace")) field->Backspace();
  if (Input::GetKeyDown("Return")) {
    // Backspace may have run callbacks that moved or ended the focus, so it is read again.
    if (InputField* still = focused_.Get()) still->DeactivateInputField();
  }
}

void UiSystem::SubmitText(std::string_view typed) {
  if (InputField* field = focused_.Get()) field->Append(typed);
}

InputField* UiSystem::focusedField() const { return focused_.Get(); }

void UiSystem::SetFocus(InputField* field) {
  if (focused_ == field) return;
  // The old field is deactivated while focused_ still names it, since that is where EndFocusUnless
  // looks it up.
  EndFocusUnless(field);
  focused_ = field;
}

void UiSystem::ClearFocus(const InputField* field) {
  // A field that has already lost the focus cannot take it from the one that holds it now.
  if (focused_ == field) focused_.Reset();
}

void UiSystem::EndFocusUnless(const Component* keep) {
  InputField* field = focused_.Get();
  if (field != nullptr && field != keep) field->DeactivateInputField();
}

}  // namespace engine
