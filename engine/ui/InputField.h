#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

// A line of text the player types. A click focuses it; typed text goes to
// the focused field (UiSystem::SubmitText); Return, a click elsewhere or
// DeactivateInputField end the edit and raise onEndEdit with the text.
class InputField final : public Selectable {
public:
  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  // Parts assigned in code after AddComponent show right from the first frame.
  void Start() override { RefreshShown(); }
  void OnDisable() override;

  // Shows the text; its rich text is switched off, so typed tags show as
  // typed.
  Ref<Text> textComponent;
  // Shown while the text is empty.
  Ref<Graphic> placeholder;
  // 0 is no limit; counted in characters, not bytes.
  int characterLimit = 0;
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  // Cut to the character limit; raises onValueChanged when it changes.
  void SetText(std::string text);
  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  // Editing while focused (the UI system forwards typed text and keys).
  void Append(std::string_view typed);
  void Backspace();

  void OnPointerClick(const PointerEventData& event) override;

private:
  void RefreshShown();

  std::string text_;
  bool focused_ = false;
};

}  // namespace engine
