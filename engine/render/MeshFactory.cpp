#include "engine/render/MeshFactory.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

// Adds a triangle of a convex solid, turned so its normal points away from `inside`.
void OutwardTriangle(MeshBuilder& b, const glm::vec3& inside, glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec2 t0,
                     glm::vec2 t1, glm::vec2 t2) {
  glm::vec3 n = glm::cross(p1 - p0, p2 - p0);
  if (glm::dot(n, (p0 + p1 + p2) / 3.0f - inside) < 0.0f) {
    std::swap(p1, p2);
    std::swap(t1, t2);
  }
  b.Triangle(p0, p1, p2, t0, t1, t2);
}

// A rectangle facing `normal`, its texture's up along `up`; r × up points inwards, so the corner
// order below makes the normal point out and the texture read unmirrored from outside.
void Face(MeshBuilder& b, const glm::vec3& center, const glm::vec3& normal, const glm::vec3& up, float halfRight,
          float halfUp) {
  glm::vec3 r = glm::cross(normal, up) * halfRight;
  glm::vec3 u = up * halfUp;
  b.Quad(center - r - u, center - r + u, center + r + u, center + r - u, {0, 0}, {0, 1}, {1, 1}, {1, 0});
}

struct ProfilePoint {
  float y;
  float radius;
};

// Turns a profile (top to bottom, y and radius) about the y axis. A zero radius is a pole.
std::shared_ptr<Mesh> Revolve(const char* name, const std::vector<ProfilePoint>& profile, int segments) {
  MeshBuilder b;
  const glm::vec3 inside(0.0f, (profile.front().y + profile.back().y) * 0.5f, 0.0f);
  std::vector<float> v(profile.size(), 0.0f);  // texture v: 1 at the top, 0 at the bottom
  float total = 0.0f;
  for (size_t k = 1; k < profile.size(); ++k) {
    total += std::hypot(profile[k].y - profile[k - 1].y, profile[k].radius - profile[k - 1].radius);
    v[k] = total;
  }
  for (float& x : v) x = total > 0.0f ? 1.0f - x / total : 0.0f;

  auto at = [&](size_t k, int i) {
    float phi = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
    return glm::vec3(profile[k].radius * std::cos(phi), profile[k].y, profile[k].radius * std::sin(phi));
  };
  for (size_t k = 0; k + 1 < profile.size(); ++k) {
    if (profile[k].radius == 0.0f && profile[k + 1].radius == 0.0f) continue;
    // A band of no size (e.g. a capsule without its straight part) would add slivers.
    if (std::abs(profile[k].y - profile[k + 1].y) < 1e-6f &&
        std::abs(profile[k].radius - profile[k + 1].radius) < 1e-6f)
      continue;
    for (int i = 0; i < segments; ++i) {
      float u0 = static_cast<float>(i) / static_cast<float>(segments);
      float u1 = static_cast<float>(i + 1) / static_cast<float>(segments);
      glm::vec3 a = at(k, i), bq = at(k, i + 1), c = at(k + 1, i + 1), d = at(k + 1, i);
      glm::vec2 ta{u0, v[k]}, tb{u1, v[k]}, tc{u1, v[k + 1]}, td{u0, v[k + 1]};
      if (profile[k].radius == 0.0f) {
        OutwardTriangle(b, inside, a, c, d, {(u0 + u1) * 0.5f, v[k]}, tc, td);
      } else if (profile[k + 1].radius == 0.0f) {
        OutwardTriangle(b, inside, a, bq, d, ta, tb, {(u0 + u1) * 0.5f, v[k + 1]});
      } else {
        OutwardTriangle(b, inside, a, bq, c, ta, tb, tc);
        OutwardTriangle(b, inside, a, c, d, ta, tc, td);
      }
    }
  }
  return b.Build(name);
}

}  // namespace

std::shared_ptr<Mesh> MeshFactory::Box(const glm::vec3& size) {
  MeshBuilder b;
  const glm::vec3 h = size * 0.5f;
  const glm::vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  Face(b, x * h.x, x, y, h.z, h.y);
  Face(b, -x * h.x, -x, y, h.z, h.y);
  Face(b, z * h.z, z, y, h.x, h.y);
  Face(b, -z * h.z, -z, y, h.x, h.y);
  Face(b, y * h.y, y, z, h.x, h.z);
  Face(b, -y * h.y, -y, -z, h.x, h.z);
  return b.Build("Box");
}

std::shared_ptr<Mesh> MeshFactory::Sphere(float radius, int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  std::vector<ProfilePoint> profile;
  for (int j = 0; j <= rings; ++j) {
    float theta = glm::pi<float>() * static_cast<float>(j) / static_cast<float>(rings);
    float r = (j == 0 || j == rings) ? 0.0f : radius * std::sin(theta);
    profile.push_back({radius * std::cos(theta), r});
  }
  return Revolve("Sphere", profile, segments);
}

std::shared_ptr<Mesh> MeshFactory::Capsule(float radius, float height, int segments, int capRings) {
  segments = std::max(segments, 3);
  capRings = std::max(capRings, 2);
  const float half = std::max(height * 0.5f - radius, 0.0f);  // half the straight part
  std::vector<ProfilePoint> profile;
  for (int k = 0; k <= capRings; ++k) {  // top cap, pole to equator
    float a = glm::half_pi<float>() * static_cast<float>(k) / static_cast<float>(capRings);
    profile.push_back({half + radius * std::cos(a), k == 0 ? 0.0f : radius * std::sin(a)});
  }
  for (int k = capRings; k >= 0; --k) {  // bottom cap, equator to pole
    float a = glm::half_pi<float>() * static_cast<float>(k) / static_cast<float>(capRings);
    profile.push_back({-half - radius * std::cos(a), k == 0 ? 0.0f : radius * std::sin(a)});
  }
  return Revolve("Capsule", profile, segments);
}

std::shared_ptr<Mesh> MeshFactory::Cylinder(float radius, float height, int segments) {
  const float h = height * 0.5f;
  return Revolve("Cylinder", {{h, 0.0f}, {h, radius}, {-h, radius}, {-h, 0.0f}}, std::max(segments, 3));
}

std::shared_ptr<Mesh> MeshFactory::Cone(float radius, float height, int segments) {
  const float h = height * 0.5f;
  return Revolve("Cone", {{h, 0.0f}, {-h, radius}, {-h, 0.0f}}, std::max(segments, 3));
}

std::shared_ptr<Mesh> MeshFactory::Plane(float width, float depth, int subdivisions) {
  subdivisions = std::max(subdivisions, 1);
  MeshBuilder b;
  const float n = static_cast<float>(subdivisions);
  for (int i = 0; i < subdivisions; ++i) {
    for (int j = 0; j < subdivisions; ++j) {
      float s0 = static_cast<float>(i) / n, s1 = static_cast<float>(i + 1) / n;
      float t0 = static_cast<float>(j) / n, t1 = static_cast<float>(j + 1) / n;
      auto p = [&](float s, float t) { return glm::vec3((s - 0.5f) * width, 0.0f, (t - 0.5f) * depth); };
      // Seen from above with +z up the screen: (0,0) (0,1) (1,1) (1,0) gives a +y normal.
      b.Quad(p(s0, t0), p(s0, t1), p(s1, t1), p(s1, t0), {s0, t0}, {s0, t1}, {s1, t1}, {s1, t0});
    }
  }
  return b.Build("Plane");
}

std::shared_ptr<Mesh> MeshFactory::Wedge(const glm::vec3& size) {
  MeshBuilder b;
  const glm::vec3 h = size * 0.5f;
  // Bottom corners a..d, top edge e f at the back (+z).
  glm::vec3 a(-h.x, -h.y, -h.z), bb(h.x, -h.y, -h.z), c(h.x, -h.y, h.z), d(-h.x, -h.y, h.z);
  glm::vec3 e(-h.x, h.y, h.z), f(h.x, h.y, h.z);
  const glm::vec3 inside(0.0f, -h.y / 3.0f, h.z / 3.0f);  // centroid of the prism
  auto quad = [&](glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3) {
    OutwardTriangle(b, inside, p0, p1, p2, {0, 0}, {1, 0}, {1, 1});
    OutwardTriangle(b, inside, p0, p2, p3, {0, 0}, {1, 1}, {0, 1});
  };
  quad(a, bb, c, d);  // bottom
  quad(d, c, f, e);   // back
  quad(a, bb, f, e);  // slope
  OutwardTriangle(b, inside, a, d, e, {0, 0}, {1, 0}, {1, 1});
  OutwardTriangle(b, inside, bb, c, f, {0, 0}, {1, 0}, {1, 1});
  return b.Build("Wedge");
}

}  // namespace engine
