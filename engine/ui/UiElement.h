#pragma once

#include "engine/core/Component.h"

namespace engine {

// Base of the UI's own components. The tag lets the UI walk tell them apart with one cast per
// component instead of one per type; a class derived from a widget keeps its widget's kind.
class UiElement : public Component {
 public:
  enum class Kind { Rect, Canvas, Group, Image, Text, Button, Slider, Joystick, Popup };

  explicit UiElement(Kind kind) : kind_(kind) {}
  Kind uiKind() const { return kind_; }

 private:
  Kind kind_;
};

}  // namespace engine
