#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;

// The rectangle of a UI element, in canvas units (reference pixels, y up).
//
// Placement rule. The object's Transform stays the one truth for where the element is:
//   localPosition.xy = anchorReference() + anchoredPosition()
// where anchorReference() is the point of the parent's rectangle that the anchors and this
// element's pivot name, measured from the parent's pivot (the parent Transform's origin). So
// the Transform's local origin is the element's pivot, a tween or code that moves the Transform
// (world or local) moves the element and its anchored position with it, and the world position
// of any UI object is in canvas units with (0, 0) at the canvas's bottom-left corner.
//
// Every setter here keeps the anchored positions of this element and of everything below it:
// resizing a parent (or the window) makes children follow their anchors, as authored. Moving the
// Transform of the parent keeps its children's anchored positions by itself. Re-parenting follows
// the Transform's own rule (world or local pose kept), and the anchored position follows from that.
//
// Size: parent size × (anchorMax − anchorMin) + sizeDelta; a root canvas's rectangle is the
// canvas itself. A parent without a RectTransform counts as an empty rectangle at its origin.
// UI drawing and hit tests use only x and y of the Transform's scale and the rotation about z.
class RectTransform : public UiElement {
 public:
  RectTransform() : UiElement(Kind::Rect) {}

  enum class Axis { Horizontal = 0, Vertical = 1 };

  // Anchors are fractions of the parent rectangle (0..1); pivot is a fraction of this one.
  glm::vec2 anchorMin() const { return anchorMin_; }
  glm::vec2 anchorMax() const { return anchorMax_; }
  glm::vec2 pivot() const { return pivot_; }
  glm::vec2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(glm::vec2 v);
  void SetAnchorMax(glm::vec2 v);
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  void SetPivot(glm::vec2 v);
  void SetSizeDelta(glm::vec2 v);

  glm::vec2 anchoredPosition() const;
  void SetAnchoredPosition(glm::vec2 p);

  // Corners relative to the anchor corners: offsetMin from the lower-left anchor to the
  // lower-left corner, offsetMax from the upper-right anchor to the upper-right corner.
  glm::vec2 offsetMin() const;
  glm::vec2 offsetMax() const;
  void SetOffsets(glm::vec2 offsetMin, glm::vec2 offsetMax);
  // Anchors (0, 0)–(1, 1), offsets zero: covers the parent.
  void Stretch();

  // Sets the size on one axis whatever the anchors (adjusts sizeDelta).
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  void SetSize(glm::vec2 size);

  // Size in canvas units (may be negative when authored so; drawn and hit as empty).
  glm::vec2 size() const;
  // In this element's local space: origin at the pivot.
  UiRect rect() const;
  // See the placement rule; in the parent's local space.
  glm::vec2 anchorReference() const;
  // The parent's RectTransform, or nullptr.
  RectTransform* parentRect() const;
  // Centre of the rectangle in world units (canvas units for objects under a root canvas).
  glm::vec3 worldCenter() const;

  // The size rule on its own, for walkers that carry the parent size down.
  glm::vec2 SizeIn(glm::vec2 parentSize) const;
  // The anchor reference for a parent rectangle of that size and pivot.
  glm::vec2 AnchorReferenceIn(glm::vec2 parentSize, glm::vec2 parentPivot) const;

  // The canvas whose screen drives this rectangle (a root canvas on this object), or nullptr.
  Canvas* drivingCanvas() const;

  // Runs `change` keeping the anchored positions of every RectTransform below `root` (and of
  // `root` itself when includeRoot). Used by the setters and by canvases when the screen changes.
  template <class F>
  static void KeepAnchoredPositions(Transform& root, bool includeRoot, F&& change) {
    std::vector<Saved> saved;
    Collect(root, includeRoot, saved);
    change();
    for (const Saved& s : saved) s.rect->SetAnchoredPosition(s.anchored);
  }

 private:
  struct Saved {
    RectTransform* rect;
    glm::vec2 anchored;
  };
  static void Collect(Transform& t, bool includeSelf, std::vector<Saved>& out);

  // A component lookup on an object, kept while it would find the same: no component was added
  // to that object since and what it found still lives.
  template <class T>
  struct Lookup {
    Ref<GameObject> on;
    uint64_t added = 0;
    bool any = false;
    Ref<T> found;
  };
  template <class T>
  static T* Cached(Lookup<T>& lookup, GameObject& go);

  mutable Lookup<Canvas> ownCanvas_;
  mutable Lookup<RectTransform> parentRect_;

  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  glm::vec2 sizeDelta_{100.0f};
};

}  // namespace engine
