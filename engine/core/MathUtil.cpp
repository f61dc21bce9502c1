#include "engine/core/MathUtil.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// Sine and cosine of a half angle; a zero needs neither (sin ±0 is ±0, cos ±0 is 1). One
// sincosf call, which gives the same values as sinf and cosf.
void HalfTurn(float half, float& s, float& c) {
  if (half == 0.0f) {
    s = half;
    c = 1.0f;
    return;
  }
  ::sincosf(half, &s, &c);
}

bool PositiveZero(float v) { return std::bit_cast<uint32_t>(v) == 0u; }

// A turn about axis 0, 1 or 2 (x, y, z) alone, the other half angles +0: the product qy · qx · qz
// then comes out, bit for bit, as (c, s on that axis, +0 elsewhere) whenever s and c are finite
// and not zero (their signed zeros would show otherwise); false leaves it to the full product.
template <int Axis>
bool AboutOneAxis(float half, glm::quat& q) {
  float s;
  float c;
  HalfTurn(half, s, c);
  if (!std::isfinite(s) || !std::isfinite(c) || s == 0.0f || c == 0.0f) return false;
  q = glm::quat(c, Axis == 0 ? s : 0.0f, Axis == 1 ? s : 0.0f, Axis == 2 ? s : 0.0f);
  return true;
}

}  // namespace

glm::quat EulerToQuat(const glm::vec3& degrees) {
  // The half angles exactly as glm::angleAxis takes them.
  const glm::vec3 half = glm::radians(degrees) * 0.5f;
  const bool x0 = PositiveZero(half.x);
  const bool y0 = PositiveZero(half.y);
  const bool z0 = PositiveZero(half.z);
  glm::quat q;
  if (y0 && z0) {
    if (x0) return {1.0f, 0.0f, 0.0f, 0.0f};  // no turn: the product is the identity, all +0
    if (AboutOneAxis<0>(half.x, q)) return q;
  } else if (x0 && z0) {
    if (AboutOneAxis<1>(half.y, q)) return q;
  } else if (x0 && y0) {
    if (AboutOneAxis<2>(half.z, q)) return q;
  }
  float sx, cx, sy, cy, sz, cz;
  HalfTurn(half.x, sx, cx);
  HalfTurn(half.y, sy, cy);
  HalfTurn(half.z, sz, cz);
  const glm::quat qx(cx, glm::vec3(1, 0, 0) * sx);
  const glm::quat qy(cy, glm::vec3(0, 1, 0) * sy);
  const glm::quat qz(cz, glm::vec3(0, 0, 1) * sz);
  return qy * qx * qz;
}

float WrapDegrees(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0.0f) d += 360.0f;
  if (d >= 360.0f) d -= 360.0f;  // fmod of a tiny negative can round up to 360
  return d;
}

glm::vec3 QuatToEuler(const glm::quat& q) {
  // M = Ry · Rx · Rz, so M(1,2) = −sin x, M(0,2)/M(2,2) give y, M(1,0)/M(1,1) give z.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  auto at = [&](int row, int col) { return m[col][row]; };  // glm is column-major
  const float sx = glm::clamp(-at(1, 2), -1.0f, 1.0f);
  float x = std::asin(sx);
  float y;
  float z;
  if (std::abs(sx) < 0.9999995f) {
    y = std::atan2(at(0, 2), at(2, 2));
    z = std::atan2(at(1, 0), at(1, 1));
  } else {
    // Gimbal lock: z and y turn about the same axis; put it all in y.
    y = std::atan2(-at(2, 0), at(0, 0));
    z = 0.0f;
  }
  return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

bool ApproximatelyEqual(const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 d = a - b;
  return glm::dot(d, d) < 1e-10f;
}

bool ApproximatelyEqual(const glm::quat& a, const glm::quat& b) { return glm::dot(a, b) > 0.999999f; }

}  // namespace engine
