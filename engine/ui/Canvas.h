#pragma once

#include <glm/glm.hpp>

#include "engine/ui/UiElement.h"

namespace engine {

// The root of a UI tree. It scales a reference resolution (1080 × 1920 canvas units) to the
// window and places its own object so that its rectangle covers (0, 0)–canvasSize() in world
// units: the world position of every UI object below is in canvas units, y up, from the
// bottom-left corner. Window pixels = canvas units × scaleFactor().
//
// Scaling. Expand (the default) scales by min(window w / 1080, window h / 1920): it matches the
// width on windows narrower than 9:16 and the height on wider ones, so the whole portrait
// reference layout always fits and the canvas grows along the other axis (a 540 × 960 window
// gives 1080 × 1920 at 0.5; 1080 × 2340 gives 1080 × 2340 at 1; a 1920 × 1080 landscape window
// gives about 3413 × 1920 at 0.5625). MatchWidthOrHeight blends the two logarithmically by
// `match` (0 width, 1 height); ConstantPixelSize uses a fixed factor.
//
// Needs a RectTransform on the same object, added before its children are laid out. A canvas
// below another canvas is laid out like any rectangle and drawn with its parent canvas; only
// root canvases are drawn, in ascending sort order (wake order among equals). A canvas
// should be a root object or sit under unscaled, unrotated parents.
class Canvas : public UiElement {
 public:
  Canvas() : UiElement(Kind::Canvas) {}

  enum class ScaleMode { Expand, MatchWidthOrHeight, ConstantPixelSize };
  static constexpr glm::vec2 kReferenceResolution{1080.0f, 1920.0f};

  int sortOrder = 0;  // higher draws on top and takes taps first

  // Window size in pixels. Until set, it is the UI system's window size, or the reference
  // resolution when the world has no UI system. Keeps every anchored position below.
  void SetScreenSize(float width, float height) { SetScreenSize(glm::vec2(width, height)); }
  void SetScreenSize(glm::vec2 pixels);
  glm::vec2 screenSize() const;

  glm::vec2 referenceResolution() const { return reference_; }
  void SetReferenceResolution(glm::vec2 reference);
  ScaleMode scaleMode() const { return mode_; }
  float match() const { return match_; }
  void SetScaleMode(ScaleMode mode, float matchOrFactor = 0.0f);

  // Window pixels per canvas unit (> 0).
  float scaleFactor() const;
  // The canvas rectangle in canvas units: screen size / scale factor.
  glm::vec2 canvasSize() const;
  // No Canvas on any parent.
  bool isRootCanvas() const;

  // Puts the canvas object where its rectangle covers (0, 0)–canvasSize(); the UI system does
  // this before it draws or hit-tests, and the canvas on activation.
  void Place();

  void Awake() override;
  void OnEnable() override;

 private:
  template <class F>
  void Relayout(F&& change);
  void SyncWithSystem();

  mutable glm::vec2 screen_{0.0f};
  mutable bool screenKnown_ = false;  // latched on first use so layout never sees it change silently
  glm::vec2 reference_ = kReferenceResolution;
  ScaleMode mode_ = ScaleMode::Expand;
  float match_ = 0.0f;  // MatchWidthOrHeight: 0..1; ConstantPixelSize: the factor
};

}  // namespace engine
