#pragma once

#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/ui/UiDrawCommand.h"
#include "engine/ui/UiElement.h"

namespace engine {

// A UTF-8 text label laid out by the renderer inside its object's RectTransform.
class Text : public UiElement {
 public:
  Text() : UiElement(Kind::Text) {}

  std::string text;        // UTF-8; may be empty (draws nothing)
  float fontSize = 40.0f;  // canvas units; follows the object's world y scale
  glm::vec4 color{0.196f, 0.196f, 0.196f, 1.0f};
  UiTextAlign alignment = UiTextAlign::Center;
  bool bold = false;
  // Rich-text tags (<b>, <i>, <color=…>, <size=…> and their closers) are removed before drawing.
  bool richText = true;
  bool raycastTarget = false;

  // The text as drawn.
  std::string displayText() const { return richText ? StripRichText(text) : text; }

  // `s` without the supported rich-text tags; any other '<' stays as written.
  static std::string StripRichText(std::string_view s);
};

}  // namespace engine
