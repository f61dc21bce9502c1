#pragma once

#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiElement.h"

namespace engine {

class Image;

// A pressable rectangle: its object's RectTransform catches taps. A press on it followed by a
// release on it is a click, which raises onClick — only while the button is interactable,
// enabled, active in hierarchy and not under a non-interactable CanvasGroup. A tap on an image
// or label below a button counts for that button. A non-interactable button still catches the
// tap (it shields what lies below) and does nothing.
class Button : public UiElement {
 public:
  Button() : UiElement(Kind::Button) {}

  enum class Transition { None, ColorTint };

  // The group Space taps unless the UI system is told another (see ShortcutGroups).
  static constexpr std::string_view kMainGroup = "main";

  bool interactable = true;
  Event<> onClick;

  // The image tinted by the transition; empty means the Image on this object. It must be this
  // object's image or one below it.
  Ref<Image> targetGraphic;
  Transition transition = Transition::ColorTint;
  glm::vec4 normalColor{1.0f};
  glm::vec4 pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
  glm::vec4 disabledColor{0.784f, 0.784f, 0.784f, 0.5f};

  std::string shortcutGroup;  // "" none, or the tag of a group the keyboard shortcuts tap

  // Held down by a pointer that is still over it.
  bool pressed() const { return pressed_; }
  // The colour multiplied into the target image now.
  glm::vec4 tint(bool groupInteractable = true) const;

  // Raises onClick if the button would act on a tap now (ignores what covers it).
  bool Click();

  void OnDisable() override { pressed_ = false; }

 private:
  friend class UiSystem;
  bool pressed_ = false;
};

}  // namespace engine
