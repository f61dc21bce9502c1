/*
 * Flattens the active objects under each canvas into a list of measured nodes. Collect starts each
 * canvas with a fresh Carry, and Visit goes depth first, combining the inherited state with the
 * object's components, letting Measure convert its rectangle to window pixels, and passing the
 * result to the children. Parents therefore come before their children, and a later node is drawn
 * above an earlier one.
 */
#include "engine/ui/UiTree.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Popup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VirtualJoystick.h"

namespace engine {

bool UiNode::Contains(glm::vec2 p) const {
  if (!rect || size.x <= 0.0f || size.y <= 0.0f) return false;
  // Projecting the offset onto the element's own axes tests the rotated rectangle itself, not its
  // bounding box. Edges count as inside.
  const glm::vec2 d = p - center;
  return std::abs(glm::dot(d, axisX)) <= size.x * 0.5f && std::abs(glm::dot(d, axisY)) <= size.y * 0.5f;
}

UiRect UiNode::bounds() const {
  // Each axis adds its reach in x and y: a 200 × 100 rectangle turned by 90 degrees has half
  // extents (50, 100).
  const glm::vec2 half = glm::abs(axisX) * (size.x * 0.5f) + glm::abs(axisY) * (size.y * 0.5f);
  return UiRect{center - half, center + half};
}

// State handed from parent to child. Every level changes its own copy, so siblings do not affect
// each other.
struct UiTree::Carry {
  Canvas* canvas = nullptr;
  int parent = -1;
  glm::mat4 world{1.0f};  // the parent's world matrix
  glm::vec2 size{0.0f};   // the parent's rectangle size in canvas units (0 without a rectangle)
  float scale = 1.0f;
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

void UiTree::Collect(const std::vector<Canvas*>& canvases, std::vector<UiNode>& out) {
  out.clear();
  for (Canvas* canvas : canvases) {
    Carry carry;
    carry.canvas = canvas;
    Transform* parent = canvas->transform().parent();
    // Starts from the canvas's parent because Visit applies the canvas's own local pose.
    carry.world = parent ? parent->localToWorldMatrix() : glm::mat4(1.0f);
    carry.scale = canvas->scaleFactor();
    Visit(canvas->gameObject(), carry, out);
  }
}

void UiTree::Measure(UiNode& node, const glm::mat4& world, glm::vec2 size, glm::vec2 pivot, float scale) {
  // From the pivot to the centre: pivot (0, 0) and size 200 × 100 give (100, 50).
  const glm::vec2 localCenter = (glm::vec2(0.5f) - pivot) * size;
  node.center = glm::vec2(world * glm::vec4(localCenter, 0.0f, 1.0f)) * scale;
  // A w of 0 leaves out the translation, so the lengths of x and y are the accumulated scales on
  // each axis.
  const glm::vec2 x(world * glm::vec4(1.0f, 0.0f, 0.0f, 0.0f));
  const glm::vec2 y(world * glm::vec4(0.0f, 1.0f, 0.0f, 0.0f));
  const float lx = glm::length(x);
  const float ly = glm::length(y);
  // A zero scale has no direction, so a default axis avoids dividing by zero.
  node.axisX = lx > 0.0f ? x / lx : glm::vec2(1.0f, 0.0f);
  node.axisY = ly > 0.0f ? y / ly : glm::vec2(0.0f, 1.0f);
  // Negative authored sizes become zero, which drawing and hit tests treat as empty.
  node.size = glm::max(size * glm::vec2(lx, ly) * scale, glm::vec2(0.0f));
  node.rotationDegrees = lx > 0.0f ? glm::degrees(std::atan2(node.axisX.y, node.axisX.x)) : 0.0f;
  node.fontScale = ly * scale;
}

void UiTree::Visit(GameObject& object, const Carry& carry, std::vector<UiNode>& out) {
  // An inactive object hides its whole subtree, since the children are reached only from here.
  if (!object.activeSelf()) return;
  const Transform& t = object.transform();
  const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                          glm::scale(glm::mat4(1.0f), t.localScale());
  const glm::mat4 world = carry.world * local;

  UiNode node;
  node.object = &object;
  node.canvas = carry.canvas;
  node.parent = carry.parent;
  node.alpha = carry.alpha;
  node.interactable = carry.interactable;
  node.blocksRaycasts = carry.blocksRaycasts;

  bool catches = false;
  for (const auto& owned : object.components()) {
    auto* e = dynamic_cast<UiElement*>(owned.get());
    if (!e || !e->alive()) continue;
    // A rectangle is geometry: its enabled flag does not matter.
    if (e->uiKind() == UiElement::Kind::Rect) {
      if (!node.rect) node.rect = static_cast<RectTransform*>(e);
      continue;
    }
    if (!e->enabled()) continue;
    switch (e->uiKind()) {
      case UiElement::Kind::Group: {
        const auto* group = static_cast<CanvasGroup*>(e);
        // Applies to this object and everything below it: nested groups at 0.5 each give 0.25. The
        // two flags are only ever turned off on the way down, so an inner group cannot re-enable
        // what an outer one blocks.
        node.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
        node.interactable = node.interactable && group->interactable;
        node.blocksRaycasts = node.blocksRaycasts && group->blocksRaycasts;
        break;
      }
      case UiElement::Kind::Image: catches = catches || static_cast<Image*>(e)->raycastTarget; break;
      case UiElement::Kind::Text: catches = catches || static_cast<Text*>(e)->raycastTarget; break;
      case UiElement::Kind::Button:
        if (!node.button) node.button = static_cast<Button*>(e);
        catches = true;
        break;
      case UiElement::Kind::Joystick:
        if (!node.joystick) node.joystick = static_cast<VirtualJoystick*>(e);
        catches = true;
        break;
      case UiElement::Kind::Popup:
        if (!node.popup) node.popup = static_cast<Popup*>(e);
        break;
      case UiElement::Kind::Rect:
      case UiElement::Kind::Canvas:
      case UiElement::Kind::Slider: break;
    }
  }

  // Without a rectangle the size stays zero, so children resolve their anchors against an empty
  // parent, and the node itself catches no taps.
  glm::vec2 size(0.0f);
  if (node.rect) {
    const bool root = node.parent < 0;
    // The canvas's own node has no parent index and takes the canvas size whatever its anchors
    // say.
    size = root ? carry.canvas->canvasSize() : node.rect->SizeIn(carry.size);
    Measure(node, world, size, node.rect->pivot(), carry.scale);
    node.catches = catches;
  }

  // Taken before the push, this is the node's own position in the list, which its children store
  // as their parent.
  const int index = static_cast<int>(out.size());
  out.push_back(node);

  Carry next = carry;
  next.parent = index;
  next.world = world;
  next.size = size;
  next.alpha = node.alpha;
  next.interactable = node.interactable;
  next.blocksRaycasts = node.blocksRaycasts;
  for (Transform* child : t.children()) Visit(child->gameObject(), next, out);
}

}  // namespace engine
