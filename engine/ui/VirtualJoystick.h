#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/UiElement.h"

namespace engine {

class RectTransform;

// A touch pad: its RectTransform catches taps, and a drag that started inside it steers.
// Horizontal() = clamp(dx / radius, −1, 1), dx the drag's horizontal travel in canvas units since
// the press; 0 when nothing drags. While no drag is held the keyboard drives it: Left arrow or A
// gives −1, Right arrow or D +1, both together 0.
class VirtualJoystick : public UiElement {
 public:
  VirtualJoystick() : UiElement(Kind::Joystick) {}

  float radius = 150.0f;  // canvas units of travel for a full deflection (> 0)
  // Optional knob moved along x by Horizontal() × radius from its anchored position at the press.
  Ref<RectTransform> handle;

  float Horizontal() const;
  bool dragging() const { return pointer_ != kNone; }

  void OnDisable() override;

 private:
  friend class UiSystem;
  static constexpr int kNone = -1000000;

  // Canvas units; called by the UI system for the pointer that pressed inside the pad.
  void BeginDrag(int pointer, glm::vec2 canvasPoint);
  void Drag(int pointer, glm::vec2 canvasPoint);
  void EndDrag(int pointer);
  float DragValue() const;
  void MoveHandle();

  int pointer_ = kNone;
  glm::vec2 start_{0.0f};
  glm::vec2 current_{0.0f};
  glm::vec2 handleHome_{0.0f};
};

}  // namespace engine
