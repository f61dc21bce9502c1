/*
 * Works out a UI rectangle from its anchors, pivot, size delta and parent. Size and anchored
 * position are derived on each call: size climbs the parents until a root canvas supplies its
 * canvas size or no parent rectangle is left, and the anchored position is the local position
 * minus the anchor reference. Setters that would shift that reference, here or in children, make
 * their change through KeepAnchoredPositions, so the anchored positions survive it. Collect
 * gathers the positions to keep.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/Canvas.h"

namespace engine {

void RectTransform::SetAnchorMin(glm::vec2 v) { SetAnchors(v, anchorMax_); }
void RectTransform::SetAnchorMax(glm::vec2 v) { SetAnchors(anchorMin_, v); }

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  // Passes true to include this rectangle, since its own anchor reference depends on its anchors;
  // the same holds for the pivot.
  KeepAnchoredPositions(transform(), true, [&] {
    anchorMin_ = min;
    anchorMax_ = max;
  });
}

void RectTransform::SetPivot(glm::vec2 v) {
  KeepAnchoredPositions(transform(), true, [&] { pivot_ = v; });
}

void RectTransform::SetSizeDelta(glm::vec2 v) {
  // Own anchor reference does not depend on own size; only the children need keeping.
  KeepAnchoredPositions(transform(), false, [&] { sizeDelta_ = v; });
}

glm::vec2 RectTransform::anchoredPosition() const { return glm::vec2(transform().localPosition()) - anchorReference(); }

void RectTransform::SetAnchoredPosition(glm::vec2 p) {
  if (drivingCanvas()) return;  // a root canvas places itself
  const glm::vec2 local = anchorReference() + p;
  const glm::vec3 current = transform().localPosition();
  if (current.x == local.x && current.y == local.y) return;  // keeps the change count quiet
  transform().SetLocalPosition(glm::vec3(local, current.z));
}

glm::vec2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
glm::vec2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (glm::vec2(1.0f) - pivot_); }

void RectTransform::SetOffsets(glm::vec2 offsetMin, glm::vec2 offsetMax) {
  const glm::vec2 delta = offsetMax - offsetMin;
  SetSizeDelta(delta);
  // Inverse of offsetMin(): offsets 10 and 110 with pivot 0.5 give size delta 100 and position 60,
  // and 60 - 100 * 0.5 is 10 again.
  SetAnchoredPosition(offsetMin + delta * pivot_);
}

void RectTransform::Stretch() {
  SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
  SetOffsets(glm::vec2(0.0f), glm::vec2(0.0f));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = static_cast<int>(axis);
  const RectTransform* parent = parentRect();
  const float parentSize = parent ? parent->size()[i] : 0.0f;
  glm::vec2 delta = sizeDelta_;
  // Removes the part the anchors already span: for size 500 in a parent 1000 wide with anchors
  // 0.25 and 0.75, the delta is 500 - 500 = 0.
  delta[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
  SetSizeDelta(delta);
}

void RectTransform::SetSize(glm::vec2 size) {
  SetSizeWithCurrentAnchors(Axis::Horizontal, size.x);
  SetSizeWithCurrentAnchors(Axis::Vertical, size.y);
}

glm::vec2 RectTransform::SizeIn(glm::vec2 parentSize) const {
  return parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
}

glm::vec2 RectTransform::size() const {
  if (const Canvas* canvas = drivingCanvas()) return canvas->canvasSize();
  const RectTransform* parent = parentRect();
  return SizeIn(parent ? parent->size() : glm::vec2(0.0f));
}

UiRect RectTransform::rect() const {
  const glm::vec2 s = size();
  const glm::vec2 min = -pivot_ * s;
  return UiRect{min, min + s};
}

// The point, in the parent's pivot-centred space, from which the anchored position is measured.
// Parent width 200 with pivot 0.5, anchors 0.5 and 1, own pivot 0.5: lo is 0, hi is 100, the
// result 50.
glm::vec2 RectTransform::AnchorReferenceIn(glm::vec2 parentSize, glm::vec2 parentPivot) const {
  const glm::vec2 parentMin = -parentPivot * parentSize;
  const glm::vec2 lo = parentMin + anchorMin_ * parentSize;
  const glm::vec2 hi = parentMin + anchorMax_ * parentSize;
  return lo + (hi - lo) * pivot_;
}

glm::vec2 RectTransform::anchorReference() const {
  if (drivingCanvas()) return glm::vec2(transform().localPosition());  // the canvas places itself
  const RectTransform* parent = parentRect();
  if (!parent) return glm::vec2(0.0f);
  return AnchorReferenceIn(parent->size(), parent->pivot());
}

template <class T>
T* RectTransform::Cached(Lookup<T>& lookup, GameObject& go) {
  T* found = lookup.found.get();
  // A remembered miss stays valid until a component is added to the object; a remembered hit is
  // looked up again once the component is gone, which `any` tells apart from a miss.
  if (lookup.on.get() != &go || lookup.added != go.componentsAdded() || (lookup.any && !found)) {
    found = go.GetComponent<T>();
    lookup.on = &go;
    lookup.added = go.componentsAdded();
    lookup.any = found != nullptr;
    lookup.found = found;
  }
  return found;
}

RectTransform* RectTransform::parentRect() const {
  Transform* parent = transform().parent();
  return parent ? Cached(parentRect_, parent->gameObject()) : nullptr;
}

glm::vec3 RectTransform::worldCenter() const {
  // Local space has its origin at the pivot, so pivot (0, 0) and size 100 × 40 give (50, 20).
  const glm::vec2 local = (glm::vec2(0.5f) - pivot_) * size();
  return transform().TransformPoint(glm::vec3(local, 0.0f));
}

Canvas* RectTransform::drivingCanvas() const {
  Canvas* canvas = Cached(ownCanvas_, gameObject());
  return canvas && canvas->isRootCanvas() ? canvas : nullptr;
}

// Must run before the change, as it reads the present anchored positions. Parents come before
// their children in `out`; root canvases and objects without a rectangle are left out, but their
// children are still visited.
void RectTransform::Collect(Transform& t, bool includeSelf, std::vector<Saved>& out) {
  if (includeSelf) {
    if (auto* rect = t.gameObject().GetComponent<RectTransform>(); rect && !rect->drivingCanvas())
      out.push_back({rect, rect->anchoredPosition()});
  }
  for (Transform* child : t.children()) Collect(*child, true, out);
}

}  // namespace engine
