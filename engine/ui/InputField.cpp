/*
 * Keeps the typed text and mirrors it into the text component and the placeholder. Typing and
 * deleting both build a new string and go through SetText, which applies the limit, refreshes the
 * parts and raises the change event. Focus is held twice, in focused_ and in the UI system, so the
 * activate and deactivate methods must change both.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Fields.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// The byte length of the first `limit` code points.
std::size_t PrefixBytes(std::string_view text, int limit) {
  int seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted. For "aéb" and
    // limit 2 the result is 3, the offset of "b", so the two-byte "é" stays whole.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (seen == limit) return i;
    ++seen;
  }
  return text.size();
}

}  // namespace

void InputField::Fields(FieldVisitor& v) {
  Selectable::Fields(v);
  v("textComponent", textComponent);
  v("placeholder", placeholder);
  v("characterLimit", characterLimit);
  v("text", text_);
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  RefreshShown();
}

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::SetText(std::string text) {
  if (characterLimit > 0) text.resize(PrefixBytes(text, characterLimit));
  // Compared after the cut, so typing into a full field changes nothing and raises no event: with
  // limit 3, "abcd" is cut back to "abc".
  if (text == text_) return;
  text_ = std::move(text);
  RefreshShown();
  onValueChanged.Raise(text_);
}

void InputField::ActivateInputField() {
  if (focused_ || !AcceptsPointer()) return;
  focused_ = true;
  Runtime::Current().System<UiSystem>().SetFocus(this);
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the calls below, so a handler that deactivates the field again returns at the
  // guard and onEndEdit is raised once.
  focused_ = false;
  if (UiSystem* ui = Runtime::Current().FindSystem<UiSystem>()) ui->ClearFocus(this);
  onEndEdit.Raise(text_);
}

void InputField::Append(std::string_view typed) {
  if (focused_) SetText(text_ + std::string(typed));
}

void InputField::Backspace() {
  if (!focused_ || text_.empty()) return;
  // Steps back over continuation bytes to the character's first byte, so one press deletes a whole
  // code point and not half of it.
  std::size_t cut = text_.size() - 1;
  while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) --cut;
  SetText(text_.substr(0, cut));
}

void InputField::OnPointerClick(const PointerEventData& /*event*/) { ActivateInputField(); }

void InputField::RefreshShown() {
  if (Text* shown = textComponent.Get()) {
    shown->SetRichText(false);
    shown->SetText(text_);
  }
  if (Graphic* hint = placeholder.Get()) hint->SetEnabled(text_.empty());
}

}  // namespace engine
