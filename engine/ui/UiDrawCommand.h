#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// How an image shows only part of itself (fill amount 0..1).
enum class UiFillMethod { None, Horizontal, Vertical, Radial360 };
enum class UiTextAlign { Left, Center, Right };

// One thing the UI asks the renderer to draw, produced in hierarchy order (later draws on top).
// Rectangles are in window pixels, origin at the bottom-left, y up; the canvas has already scaled
// its 1080 × 1920 reference resolution to the window.
struct UiDrawCommand {
  enum class Kind { Sprite, Text };

  Kind kind = Kind::Sprite;
  glm::vec2 min{0.0f};  // bottom-left corner
  glm::vec2 max{0.0f};  // top-right corner
  glm::vec4 color{1.0f};
  float rotationDegrees = 0.0f;  // about the rectangle's centre, counter-clockwise

  // Sprite: a named sprite drawn in code by the renderer ("" = a plain rectangle).
  std::string sprite;
  float fillAmount = 1.0f;
  UiFillMethod fillMethod = UiFillMethod::None;
  int fillOrigin = 0;  // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial: 0 top
  bool fillClockwise = true;

  // Text: UTF-8, font size in window pixels, laid out inside the rectangle.
  std::string text;
  float fontSize = 0.0f;
  UiTextAlign align = UiTextAlign::Center;
  bool bold = false;
};

using UiDrawList = std::vector<UiDrawCommand>;

}  // namespace engine
