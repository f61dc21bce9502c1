/*
 * Paints signed-distance shapes into a float RGBA buffer. The drawing methods other than Fill
 * build a bounding box and a distance function and hand them to Shape, which turns distance into
 * edge coverage for each pixel and passes it to Blend. Distances and boxes are in design units,
 * while Blend and PixelAt work in pixels, with pixelsPerUnit_ as the one link between them. Calls
 * paint in order, each over the last, and Rgba8 or ToTexture reads the result without changing the
 * buffer.
 */
#include "engine/render/Canvas2D.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

// A 200 pixel width with 100 units across gives 2 pixels per unit. Sizes are raised to at least 1,
// so the buffer is never empty and PixelAt always has a pixel to return.
Canvas2D::Canvas2D(int width, int height, float unitsWide)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixelsPerUnit_(static_cast<float>(std::max(width, 1)) / std::max(unitsWide, 1e-3f)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), glm::vec4(0.0f)) {}

void Canvas2D::Fill(const glm::vec4& color) { std::fill(pixels_.begin(), pixels_.end(), color); }

// Does no bounds check: x and y must already lie on the canvas, which Shape ensures by clipping
// its loops.
void Canvas2D::Blend(int x, int y, const glm::vec4& color, float coverage) {
  glm::vec4& dst = pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
  const float a = color.w * coverage;
  if (a <= 0.0f) return;
  const float outA = a + dst.w * (1.0f - a);
  // The colours are weighted by alpha and then divided by the new alpha to stay straight.
  // Half-transparent white over opaque black: a = 0.5, outA = 0.5 + 1 × 0.5 = 1, rgb = 0.5.
  glm::vec3 rgb = (glm::vec3(color) * a + glm::vec3(dst) * dst.w * (1.0f - a)) / std::max(outA, 1e-6f);
  dst = glm::vec4(rgb, outA);
}

void Canvas2D::Shape(glm::vec2 boxMin, glm::vec2 boxMax, const std::function<float(glm::vec2)>& distance,
                     const glm::vec4& color) {
  const float k = pixelsPerUnit_;
  // The box grows by a pixel on each side to hold the soft edge, then is cut to the canvas. A box
  // wholly outside leaves x0 > x1 or y0 > y1, so the loops do nothing.
  const int x0 = std::max(static_cast<int>(std::floor(boxMin.x * k)) - 1, 0);
  const int y0 = std::max(static_cast<int>(std::floor(boxMin.y * k)) - 1, 0);
  const int x1 = std::min(static_cast<int>(std::ceil(boxMax.x * k)) + 1, width_ - 1);
  const int y1 = std::min(static_cast<int>(std::ceil(boxMax.y * k)) + 1, height_ - 1);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      // Sampled at the pixel's centre. An edge running through the centre gives coverage 0.5; half
      // a pixel further in gives 1, half a pixel further out gives 0.
      glm::vec2 p((static_cast<float>(x) + 0.5f) / k, (static_cast<float>(y) + 0.5f) / k);
      // Distance in pixels to coverage: a one-pixel ramp across the edge.
      float coverage = std::clamp(0.5f - distance(p) * k, 0.0f, 1.0f);
      if (coverage > 0.0f) Blend(x, y, color, coverage);
    }
  }
}

float Canvas2D::CircleDistance(glm::vec2 p, glm::vec2 c, float r) { return glm::length(p - c) - r; }

float Canvas2D::EllipseDistance(glm::vec2 p, glm::vec2 c, glm::vec2 radii) {
  radii = glm::max(radii, glm::vec2(1e-3f));
  glm::vec2 q = p - c;
  // k0 is 1 on the outline, below 1 inside. With radii (2, 1) and q = (4, 0), k0 = 2 and k1 = 1,
  // giving 2 × 1 / 1 = 2, the true gap. At the centre k1 is 0, so the smaller radius is used
  // instead of dividing.
  float k0 = glm::length(q / radii);
  float k1 = glm::length(q / (radii * radii));
  return k1 > 1e-6f ? k0 * (k0 - 1.0f) / k1 : -std::min(radii.x, radii.y);
}

float Canvas2D::SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  glm::vec2 pa = p - a, ba = b - a;
  // h is how far along the segment the nearest point lies, held to 0..1 so the ends are round. The
  // floor on the divisor lets a zero-length segment act as a point.
  float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-12f), 0.0f, 1.0f);
  return glm::length(pa - ba * h);
}

float Canvas2D::PolygonDistance(glm::vec2 p, const std::vector<glm::vec2>& v) {
  const size_t n = v.size();
  // Too few points enclose nothing; the huge distance makes the coverage zero everywhere.
  if (n < 3) return 1e9f;
  float d = glm::dot(p - v[0], p - v[0]);
  bool inside = false;
  // j trails i and starts at the last point, so the closing edge is included. d stays squared
  // until the end, which leaves a single square root.
  for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
    glm::vec2 e = v[j] - v[i];
    glm::vec2 w = p - v[i];
    glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-12f), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    // Crossing test for even-odd insideness.
    if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
      inside = !inside;
  }
  return (inside ? -1.0f : 1.0f) * std::sqrt(d);
}

void Canvas2D::Circle(glm::vec2 c, float r, const glm::vec4& color) {
  Shape(
      c - r, c + r, [&](glm::vec2 p) { return CircleDistance(p, c, r); }, color);
}

void Canvas2D::Ring(glm::vec2 c, float r, float thickness, const glm::vec4& color) {
  const float h = thickness * 0.5f;
  // Taking the absolute distance to the circle turns its outline into a band reaching h to either
  // side, so the box grows by h too.
  Shape(
      c - r - h, c + r + h, [&](glm::vec2 p) { return std::abs(CircleDistance(p, c, r)) - h; }, color);
}

void Canvas2D::Ellipse(glm::vec2 c, glm::vec2 radii, float degrees, const glm::vec4& color) {
  const float a = glm::radians(degrees);
  const float cs = std::cos(a), sn = std::sin(a);
  // The longer radius in every direction makes a box that holds the ellipse at any angle.
  const float reach = std::max(radii.x, radii.y);
  Shape(
      c - reach, c + reach,
      [&](glm::vec2 p) {
        glm::vec2 d = p - c;
        glm::vec2 q(d.x * cs + d.y * sn, -d.x * sn + d.y * cs);  // into the ellipse's own axes
        return EllipseDistance(q, glm::vec2(0.0f), radii);
      },
      color);
}

void Canvas2D::RoundedRect(glm::vec2 lo, glm::vec2 hi, float radius, const glm::vec4& color) {
  const glm::vec2 c = (lo + hi) * 0.5f;
  const glm::vec2 half = (hi - lo) * 0.5f;
  // A radius above half the shorter side would make the corner arcs overlap, so it is capped
  // there.
  radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
  Shape(
      lo, hi,
      [&](glm::vec2 p) {
        // Measures from an inner box shrunk by the radius, then grows it back. With half = (10, 5)
        // and radius 2, the point 10 right of the centre has q = (2, -3): 2 + 0 - 2 = 0, exactly
        // on the edge.
        glm::vec2 q = glm::abs(p - c) - half + radius;
        return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
      },
      color);
}

void Canvas2D::Polygon(const std::vector<glm::vec2>& points, const glm::vec4& color) {
  if (points.size() < 3) return;
  glm::vec2 lo(1e9f), hi(-1e9f);
  for (auto p : points) lo = glm::min(lo, p), hi = glm::max(hi, p);
  Shape(
      lo, hi, [&](glm::vec2 p) { return PolygonDistance(p, points); }, color);
}

void Canvas2D::Line(glm::vec2 a, glm::vec2 b, float thickness, const glm::vec4& color) {
  const float h = thickness * 0.5f;
  Shape(
      glm::min(a, b) - h, glm::max(a, b) + h, [&](glm::vec2 p) { return SegmentDistance(p, a, b) - h; }, color);
}

void Canvas2D::Polyline(const std::vector<glm::vec2>& points, float thickness, const glm::vec4& color) {
  if (points.size() < 2) return;
  const float h = thickness * 0.5f;
  glm::vec2 lo(1e9f), hi(-1e9f);
  for (auto p : points) lo = glm::min(lo, p), hi = glm::max(hi, p);
  // One shape for the whole stroke so overlapping joints are not painted twice.
  Shape(
      lo - h, hi + h,
      [&](glm::vec2 p) {
        float d = 1e9f;
        for (size_t i = 0; i + 1 < points.size(); ++i) d = std::min(d, SegmentDistance(p, points[i], points[i + 1]));
        return d - h;
      },
      color);
}

glm::vec4 Canvas2D::PixelAt(int x, int y) const {
  // Coordinates outside the canvas read the nearest edge pixel.
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

std::vector<uint8_t> Canvas2D::Rgba8() const {
  // Clear pixels take the colour of their painted neighbours (a few pixels deep), so filtering
  // and mipmaps fade edges to transparent without dark fringes.
  std::vector<glm::vec4> px = pixels_;
  std::vector<char> known(px.size());
  for (size_t i = 0; i < px.size(); ++i) known[i] = px[i].w > 0.0f;
  for (int pass = 0; pass < 6; ++pass) {
    // New pixels are marked in a copy, so a pass reads only colours known before it began. Colour
    // therefore spreads one pixel per pass, six in all, whatever the scan order.
    std::vector<char> next = known;
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        size_t i = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
        if (known[i]) continue;
        glm::vec3 sum(0.0f);
        int n = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
            size_t j = static_cast<size_t>(ny) * static_cast<size_t>(width_) + static_cast<size_t>(nx);
            if (known[j]) sum += glm::vec3(px[j]), ++n;
          }
        }
        if (n > 0) {
          // Alpha stays 0, so the borrowed colour is invisible until filtering mixes it with a
          // neighbour.
          px[i] = glm::vec4(sum / static_cast<float>(n), 0.0f);
          next[i] = 1;
        }
      }
    }
    known.swap(next);
  }
  std::vector<uint8_t> out(px.size() * 4u);
  for (size_t i = 0; i < px.size(); ++i)
    for (int c = 0; c < 4; ++c) out[i * 4u + static_cast<size_t>(c)] = ToByte(px[i][c]);
  return out;
}

void Canvas2D::SetPixels(std::vector<glm::vec4> pixels) {
  // Only the count is compared, so the caller must supply rows of width_ pixels.
  if (pixels.size() != pixels_.size()) {
    Log::Error("Canvas2D::SetPixels: " + std::to_string(pixels.size()) + " pixels for a " + std::to_string(width_) +
               " x " + std::to_string(height_) + " canvas; nothing changes.");
    return;
  }
  pixels_ = std::move(pixels);
}

std::shared_ptr<Texture> Canvas2D::ToTexture(Texture::Options options) const {
  return Texture::FromPixels(width_, height_, Rgba8(), options);
}

}  // namespace engine
