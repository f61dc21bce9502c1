/*
 * Turns one pointer's drag, or the arrow and A/D keys, into a steering value from -1 to 1.
 * BeginDrag records the pressing pointer in pointer_, Drag and EndDrag ignore other pointers, and
 * MoveHandle keeps the knob in step. Horizontal reads the result and lets a held drag win over the
 * keys.
 */
#include "engine/ui/VirtualJoystick.h"

#include <SDL2/SDL_keycode.h>

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

float VirtualJoystick::DragValue() const {
  if (radius <= 0.0f) return 0.0f;
  // With radius 150, 75 units to the right give 0.5 and 300 units still give 1.
  return std::clamp((current_.x - start_.x) / radius, -1.0f, 1.0f);
}

float VirtualJoystick::Horizontal() const {
  if (!isActiveAndEnabled()) return 0.0f;
  if (dragging()) return DragValue();
  const UiSystem* ui = world().GetSystem<UiSystem>();
  if (!ui) return 0.0f;
  const bool left = ui->KeyHeld(SDLK_LEFT) || ui->KeyHeld(SDLK_a);
  const bool right = ui->KeyHeld(SDLK_RIGHT) || ui->KeyHeld(SDLK_d);
  return (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
}

void VirtualJoystick::BeginDrag(int pointer, glm::vec2 canvasPoint) {
  if (dragging()) return;  // one finger steers at a time
  pointer_ = pointer;
  start_ = current_ = canvasPoint;
  if (RectTransform* knob = handle.get()) handleHome_ = knob->anchoredPosition();
}

void VirtualJoystick::Drag(int pointer, glm::vec2 canvasPoint) {
  if (pointer != pointer_) return;
  current_ = canvasPoint;
  MoveHandle();
}

void VirtualJoystick::EndDrag(int pointer) {
  if (pointer != pointer_) return;
  // Zero travel makes MoveHandle put the knob back at handleHome_.
  current_ = start_;
  MoveHandle();
  pointer_ = kNone;
}

void VirtualJoystick::MoveHandle() {
  if (RectTransform* knob = handle.get())
    knob->SetAnchoredPosition(handleHome_ + glm::vec2(DragValue() * radius, 0.0f));
}

void VirtualJoystick::OnDisable() {
  if (dragging()) EndDrag(pointer_);
}

}  // namespace engine
