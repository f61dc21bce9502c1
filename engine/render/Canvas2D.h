#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace engine {

// A small anti-aliased vector painter for pictures made in code (sprites, icons, decals).
// Shapes are placed in design units: the canvas spans 0..unitsWide across, y downwards, and
// each shape is painted over what is there (straight alpha, "over").
class Canvas2D {
 public:
  // `unitsWide` design units across `width` pixels; the height follows at the same scale.
  Canvas2D(int width, int height, float unitsWide = 100.0f);

  int width() const { return width_; }
  int height() const { return height_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }

  void Fill(const glm::vec4& color);
  void Circle(glm::vec2 center, float radius, const glm::vec4& color);
  void Ring(glm::vec2 center, float radius, float thickness, const glm::vec4& color);
  // Radii along its own axes, turned by `degrees` clockwise on screen.
  void Ellipse(glm::vec2 center, glm::vec2 radii, float degrees, const glm::vec4& color);
  void RoundedRect(glm::vec2 min, glm::vec2 max, float radius, const glm::vec4& color);
  // Any simple polygon, either winding.
  void Polygon(const std::vector<glm::vec2>& points, const glm::vec4& color);
  // A stroke with round ends.
  void Line(glm::vec2 a, glm::vec2 b, float thickness, const glm::vec4& color);
  // Round-ended strokes through the points.
  void Polyline(const std::vector<glm::vec2>& points, float thickness, const glm::vec4& color);
  // The shape given by a signed distance in design units (negative inside), over its box.
  void Shape(glm::vec2 boxMin, glm::vec2 boxMax, const std::function<float(glm::vec2)>& distance,
             const glm::vec4& color);

  // RGBA bytes, rows top to bottom.
  std::vector<uint8_t> Rgba8() const;
  // A 0..1 component as a byte: clamped, × 255, rounded half away from zero (NaN gives 0).
  static uint8_t ToByte(float unit) {
    const float v = unit > 0.0f ? (unit < 1.0f ? unit : 1.0f) * 255.0f : 0.0f;
    // In double, v + 0.5 is exact, so truncating it rounds v as std::lround does.
    return static_cast<uint8_t>(static_cast<int>(static_cast<double>(v) + 0.5));
  }
  // The painted pixels (straight alpha, 0..1, rows top to bottom), and a whole picture of the
  // same size to replace them.
  const std::vector<glm::vec4>& pixels() const { return pixels_; }
  void SetPixels(std::vector<glm::vec4> pixels);
  std::shared_ptr<Texture> ToTexture(Texture::Options options = {}) const;
  glm::vec4 PixelAt(int x, int y) const;

  // Signed distances, exposed for shapes built from several.
  static float CircleDistance(glm::vec2 p, glm::vec2 c, float r);
  // Close to the true distance, exact on the axes; `radii` along x and y.
  static float EllipseDistance(glm::vec2 p, glm::vec2 c, glm::vec2 radii);
  static float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b);
  static float PolygonDistance(glm::vec2 p, const std::vector<glm::vec2>& pts);

 private:
  void Blend(int x, int y, const glm::vec4& color, float coverage);

  int width_;
  int height_;
  float pixelsPerUnit_;
  std::vector<glm::vec4> pixels_;  // straight alpha, 0..1
};

}  // namespace engine
