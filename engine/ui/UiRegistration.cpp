/*
 * Ties each concrete UI component class to a string in the ComponentRegistry, so that content can
 * name a component without the code that loads it knowing the class.
 */
#include "engine/ui/UiRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputButton.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/TweenAnimation.h"
#include "engine/ui/VirtualStick.h"

namespace engine {

// A component missing from this list cannot be found under its name through these registrations,
// so a new widget class needs a line here. The strings are independent of the C++ names: renaming
// a class leaves existing content working as long as its string stays the same, while changing a
// string breaks content that uses it.
void RegisterUiComponents() {
  ComponentRegistry::Register<Canvas>("Canvas");
  ComponentRegistry::Register<RectTransform>("RectTransform");
  ComponentRegistry::Register<Image>("Image");
  ComponentRegistry::Register<Text>("Text");
  ComponentRegistry::Register<Button>("Button");
  ComponentRegistry::Register<Slider>("Slider");
  ComponentRegistry::Register<Toggle>("Toggle");
  ComponentRegistry::Register<InputField>("InputField");
  ComponentRegistry::Register<ScrollRect>("ScrollRect");
  ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
  ComponentRegistry::Register<GridLayoutGroup>("GridLayoutGroup");
  ComponentRegistry::Register<TweenAnimation>("TweenAnimation");
  ComponentRegistry::Register<VirtualStick>("VirtualStick");
  ComponentRegistry::Register<InputButton>("InputButton");
}

}  // namespace engine
