/*
 * Turns pointer, key and controller events into presses, drags and clicks on widgets, and turns
 * the widget trees into a draw list. Both sides work from nodes_, a flat snapshot of the shown
 * objects in draw order that Refresh rebuilds after placing the canvases. HitIndex, Resolve and
 * CanAct deal in indices into that snapshot, so their results hold only until the next Refresh.
 * Between a press and its release, captures_ remembers per pointer which widget was taken.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/KeyboardShortcuts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VirtualJoystick.h"

namespace engine {

// A zero or negative scale falls back to 1 because ToEventCoordinates divides by it. The canvases
// are placed again at once, without waiting for the next Refresh.
void UiSystem::SetWindowSize(glm::vec2 pixels, float dpiScale) {
  window_ = glm::max(pixels, glm::vec2(1.0f));
  dpi_ = dpiScale > 0.0f ? dpiScale : 1.0f;
  SyncCanvases();
}

// With a window 1920 pixels high and a scale of 2, the event point (100, 50) becomes (200, 1820).
glm::vec2 UiSystem::FromEventCoordinates(glm::vec2 p) const { return glm::vec2(p.x * dpi_, window_.y - p.y * dpi_); }

glm::vec2 UiSystem::ToEventCoordinates(glm::vec2 p) const { return glm::vec2(p.x, window_.y - p.y) / dpi_; }

void UiSystem::RegisterCanvas(Canvas& canvas) {
  // The one-time scan in RootCanvases may offer a canvas that has already registered itself.
  // Keeping its first entry also keeps its place among canvases of equal sortOrder.
  for (const Ref<Canvas>& c : canvases_)
    if (c == &canvas) return;
  canvases_.emplace_back(canvas);
}

std::vector<Canvas*> UiSystem::RootCanvases() {
  if (!scannedForCanvases_) {
    scannedForCanvases_ = true;
    for (Canvas* c : world_.FindObjectsOfType<Canvas>()) RegisterCanvas(*c);
  }
  // Dropping the references to destroyed canvases here lets the loop below use each pointer
  // without a null check.
  canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(), [](const Ref<Canvas>& c) { return !c; }),
                  canvases_.end());
  std::vector<Canvas*> out;
  for (const Ref<Canvas>& ref : canvases_) {
    Canvas* c = ref.get();
    if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
  }
  // Stability keeps registration order among equals: A, B, C with sort orders 1, 0, 1 come out as
  // B, A, C.
  std::stable_sort(out.begin(), out.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  return out;
}

void UiSystem::SyncCanvases() {
  for (Canvas* canvas : RootCanvases()) {
    canvas->SetScreenSize(window_);
    canvas->Place();
  }
}

void UiSystem::Refresh() {
  const std::vector<Canvas*> canvases = RootCanvases();
  // Placing comes before Collect so that the nodes are measured for the current window size.
  for (Canvas* canvas : canvases) {
    canvas->SetScreenSize(window_);
    canvas->Place();
  }
  UiTree::Collect(canvases, nodes_);
}

const std::vector<UiNode>& UiSystem::Nodes() {
  Refresh();
  return nodes_;
}

const UiDrawList& UiSystem::BuildDrawList() {
  Refresh();
  drawList_.clear();

  // Tints first: a button's target image may be drawn after the button's own node.
  std::map<const Image*, glm::vec4> tints;
  for (const UiNode& node : nodes_) {
    if (!node.button) continue;
    const Image* target = node.button->targetGraphic.get();
    // A button that names no target graphic tints the image on its own object.
    if (!target) target = node.object->GetComponent<Image>();
    if (target) tints[target] = node.button->tint(node.interactable);
  }

  for (const UiNode& node : nodes_) {
    // Skips this object only; its children have nodes of their own and are judged by their own
    // size and alpha.
    if (!node.rect || node.size.x <= 0.0f || node.size.y <= 0.0f || node.alpha <= 0.0f) continue;
    for (const auto& owned : node.object->components()) {
      const auto* e = dynamic_cast<const UiElement*>(owned.get());
      if (!e || !e->alive() || !e->enabled()) continue;
      UiDrawCommand cmd;
      cmd.min = node.center - node.size * 0.5f;
      cmd.max = node.center + node.size * 0.5f;
      cmd.rotationDegrees = node.rotationDegrees;
      if (e->uiKind() == UiElement::Kind::Image) {
        const auto* image = static_cast<const Image*>(e);
        const auto tint = tints.find(image);
        cmd.kind = UiDrawCommand::Kind::Sprite;
        cmd.color = image->color * (tint != tints.end() ? tint->second : glm::vec4(1.0f));
        cmd.sprite = image->sprite;
        cmd.fillAmount = image->fillAmount();
        cmd.fillMethod = image->fillMethod;
        cmd.fillOrigin = image->fillOrigin;
        cmd.fillClockwise = image->fillClockwise;
      } else if (e->uiKind() == UiElement::Kind::Text) {
        const auto* text = static_cast<const Text*>(e);
        cmd.kind = UiDrawCommand::Kind::Text;
        cmd.color = text->color;
        cmd.text = text->displayText();
        // A label of size 40 on a node with fontScale 0.5 is drawn at 20 pixels.
        cmd.fontSize = text->fontSize * node.fontScale;
        cmd.align = text->alignment;
        cmd.bold = text->bold;
        // Text made up only of rich-text tags is empty once stripped and adds no command.
        if (cmd.text.empty() || cmd.fontSize <= 0.0f) continue;
      } else {
        continue;
      }
      cmd.color.w *= node.alpha;
      if (cmd.color.w <= 0.0f) continue;
      drawList_.push_back(std::move(cmd));
    }
  }
  return drawList_;
}

int UiSystem::HitIndex(glm::vec2 p) const {
  // Runs backwards because later nodes are drawn on top. The index is signed so that the loop can
  // end below zero.
  for (int i = static_cast<int>(nodes_.size()) - 1; i >= 0; --i) {
    const UiNode& node = nodes_[static_cast<size_t>(i)];
    if (node.catches && node.blocksRaycasts && node.Contains(p)) return i;
  }
  return -1;
}

UiSystem::Target UiSystem::Resolve(int hit) const {
  // Climbs from the hit node through its parents; a miss (-1) skips the loop and gives an empty
  // target. The climb ends at the first button even if it cannot act, so a non-interactable button
  // also shields a button above it.
  for (int i = hit; i >= 0; i = nodes_[static_cast<size_t>(i)].parent) {
    const UiNode& node = nodes_[static_cast<size_t>(i)];
    if (node.button) return Target{i, node.button, nullptr};
    if (node.joystick) return Target{i, nullptr, node.joystick};
  }
  return Target{};
}

bool UiSystem::CanAct(const Target& target) const {
  // The button test comes first: an empty target has node -1, which must not be used as an index.
  return target.button && target.button->interactable && nodes_[static_cast<size_t>(target.node)].interactable;
}

GameObject* UiSystem::ElementAt(glm::vec2 p) {
  Refresh();
  const int hit = HitIndex(p);
  return hit < 0 ? nullptr : nodes_[static_cast<size_t>(hit)].object;
}

Button* UiSystem::ButtonAt(glm::vec2 p) {
  Refresh();
  const Target target = Resolve(HitIndex(p));
  return CanAct(target) ? target.button : nullptr;
}

UiRect UiSystem::ScreenRect(const RectTransform& rect) {
  SyncCanvases();
  Canvas* root = nullptr;
  // The walk goes on to the top, so the outermost canvas wins over nested ones.
  for (Transform* t = &rect.transform(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>()) root = c;
  if (!root) return UiRect{};
  UiNode node;
  UiTree::Measure(node, rect.transform().localToWorldMatrix(), rect.size(), rect.pivot(), root->scaleFactor());
  return node.bounds();
}

void UiSystem::Release(Capture& capture) {
  if (Button* b = capture.button.get()) b->pressed_ = false;
  if (VirtualJoystick* pad = capture.joystick.get()) pad->EndDrag(capture.pointer);
}

void UiSystem::PointerDownAt(int pointer, glm::vec2 p) {
  // A second press of the same pointer first ends the old capture, so its button or pad does not
  // stay held.
  if (auto old = captures_.find(pointer); old != captures_.end()) {  // its release was lost
    Release(old->second);
    captures_.erase(old);
  }
  Refresh();
  const Target target = Resolve(HitIndex(p));
  Capture capture;
  capture.pointer = pointer;
  if (CanAct(target)) {
    capture.button = target.button;
    target.button->pressed_ = true;
  } else if (target.joystick) {
    capture.joystick = target.joystick;
    // The scale is kept from the press, so the whole drag is measured in the same units: at 0.5,
    // 100 window pixels are 200 canvas units.
    capture.scale = nodes_[static_cast<size_t>(target.node)].canvas->scaleFactor();
    target.joystick->BeginDrag(pointer, p / capture.scale);
  }
  // With nothing captured, the later move and release of this pointer return early.
  if (capture.button || capture.joystick) captures_[pointer] = capture;
}

void UiSystem::PointerMoveAt(int pointer, glm::vec2 p) {
  auto it = captures_.find(pointer);
  if (it == captures_.end()) return;
  Capture& capture = it->second;
  if (Button* b = capture.button.get()) {
    Refresh();
    // The button loses its pressed look while the pointer is off it and regains it on return; the
    // capture stays either way.
    b->pressed_ = Resolve(HitIndex(p)).button == b;
  }
  if (VirtualJoystick* pad = capture.joystick.get()) pad->Drag(pointer, p / capture.scale);
}

void UiSystem::PointerUpAt(int pointer, glm::vec2 p) {
  // A click handler may ask for a scene load; the pressed button must outlive the raise.
  World::SceneLoadDeferral deferral(world_);
  auto it = captures_.find(pointer);
  if (it == captures_.end()) return;
  // Copied and erased before the click is raised, so a handler that starts new presses or clears
  // captures_ cannot disturb this release.
  Capture capture = it->second;
  captures_.erase(it);
  Release(capture);
  Button* pressed = capture.button.get();
  if (!pressed) return;
  Refresh();
  const Target target = Resolve(HitIndex(p));
  // The target is resolved afresh at the release point, so a button that was covered or made
  // non-interactable since the press is not clicked.
  if (target.button == pressed && CanAct(target)) {
    lastClicked_ = pressed;
    pressed->onClick.Raise();
  }
}

Button* UiSystem::Click(glm::vec2 p) {
  // Reset first because PointerUpAt writes lastClicked_ only when a click happens.
  lastClicked_ = nullptr;
  PointerDownAt(kClickPointer, p);
  PointerUpAt(kClickPointer, p);
  return lastClicked_;
}

Button* UiSystem::TapAt(glm::vec2 p) {
  lastClicked_ = nullptr;
  PointerDownAt(kKeyboardPointer, p);
  PointerUpAt(kKeyboardPointer, p);
  return lastClicked_;
}

void UiSystem::HandleInput(const UiInputFrame& frame) {
  // Stored before the events are handled, so a handler that asks KeyHeld sees this frame's keys.
  keysHeld_ = frame.keysHeld;
  for (const UiPointerEvent& e : frame.pointer) {
    const glm::vec2 p = FromEventCoordinates(e.position);
    switch (e.kind) {
      case UiPointerEvent::Kind::Down: PointerDownAt(e.id, p); break;
      case UiPointerEvent::Kind::Move: PointerMoveAt(e.id, p); break;
      case UiPointerEvent::Kind::Up: PointerUpAt(e.id, p); break;
    }
  }
  for (int key : frame.keysPressed) PressKey(key);
  for (int button : frame.controllerPressed) PressControllerButton(button);
}

bool UiSystem::PressControllerButton(int sdlButton) {
  World::SceneLoadDeferral deferral(world_);
  return controller_.Handle(*this, sdlButton);
}

bool UiSystem::PressKey(int keycode) {
  World::SceneLoadDeferral deferral(world_);
  return KeyboardShortcuts::Handle(*this, keycode);
}

bool UiSystem::KeyHeld(int keycode) const {
  return std::find(keysHeld_.begin(), keysHeld_.end(), keycode) != keysHeld_.end();
}

void UiSystem::SetFocus(InputField* field, InputField* losing) {
  InputField* current = focus_.get();
  if (!field) {
    // A field that gives up focus after another has taken it changes nothing, while a call without
    // `losing` clears the focus whoever holds it.
    if (!losing || current == losing) focus_ = {};
    return;
  }
  // The old field is blurred before focus_ is assigned, so a focus drop made during Blur cannot
  // wipe out the new field.
  if (current && current != field) current->Blur();
  focus_ = *field;
}

InputField* UiSystem::focusedField() const {
  InputField* field = focus_.get();
  // A field that is disabled or inactive is only hidden from callers here; focus_ itself is left
  // as it was.
  if (!field || !field->focused() || !field->enabled() || !field->gameObject().activeInHierarchy()) return nullptr;
  return field;
}

void UiSystem::SceneUnloading(World& /*world*/) {
  // Releasing before the clear resets the pressed flag and ends the drag on widgets that still
  // exist.
  for (auto& [pointer, capture] : captures_) Release(capture);
  captures_.clear();
  controller_ = ControllerShortcuts{};  // the next scene's row starts at its left end
}

}  // namespace engine
