#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/UiRect.h"

namespace engine {

class Button;
class Canvas;
class GameObject;
class Popup;
class RectTransform;
class VirtualJoystick;

// One shown object of a UI tree, measured in window pixels (origin bottom-left, y up).
struct UiNode {
  GameObject* object = nullptr;
  RectTransform* rect = nullptr;  // nullptr: a plain object inside a canvas; neither drawn nor hit
  Canvas* canvas = nullptr;       // the root canvas it is drawn with
  int parent = -1;                // index of the parent's node; -1 for a canvas root

  glm::vec2 center{0.0f};
  glm::vec2 axisX{1.0f, 0.0f};  // unit direction of the element's own x
  glm::vec2 axisY{0.0f, 1.0f};
  glm::vec2 size{0.0f};  // ≥ 0; an empty element is neither drawn nor hit
  float rotationDegrees = 0.0f;
  float fontScale = 1.0f;  // window pixels per canvas unit along the element's y

  float alpha = 1.0f;          // product of the canvas groups on it and above it
  bool interactable = true;    // no non-interactable canvas group on it or above it
  bool blocksRaycasts = true;  // no canvas group on it or above it lets taps through
  bool catches = false;        // an enabled widget here catches taps

  Button* button = nullptr;  // the first enabled one on the object
  VirtualJoystick* joystick = nullptr;
  Popup* popup = nullptr;

  bool Contains(glm::vec2 windowPoint) const;
  // Axis-aligned bounds of the (possibly rotated) rectangle.
  UiRect bounds() const;
};

// Walks the UI trees. Shown means: active in hierarchy; components count only when enabled.
class UiTree {
 public:
  // Every shown object under the given root canvases, in the order given, each tree in
  // hierarchy order (parents first, earlier siblings first).
  static void Collect(const std::vector<Canvas*>& canvases, std::vector<UiNode>& out);

  // Geometry of a rectangle of `size` canvas units and `pivot` under the world matrix `world`,
  // drawn at `scale` window pixels per canvas unit.
  static void Measure(UiNode& node, const glm::mat4& world, glm::vec2 size, glm::vec2 pivot, float scale);

 private:
  struct Carry;
  static void Visit(GameObject& object, const Carry& carry, std::vector<UiNode>& out);
};

}  // namespace engine
