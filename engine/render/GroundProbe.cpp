/*
 * Finds the ground under a point and derives a blob shadow from it. PlaceBlob probes through
 * GroundBelow from the caster's underside, then turns the height above that ground into size and
 * opacity. Nothing is kept between calls.
 */
#include "engine/render/GroundProbe.h"

#include <algorithm>

namespace engine {

namespace {

constexpr float kRestTolerance = 0.05f;  // metres: a foot this far into the ground still counts
constexpr float kFadeHeight = 8.0f;      // metres above ground at which a blob is faintest
constexpr float kOpacity = 0.42f;

}  // namespace

std::optional<float> GroundProbe::GroundBelow(const glm::vec3& from, const std::vector<Bounds>& receivers) {
  std::optional<float> best;
  for (const Bounds& b : receivers) {
    if (b.empty() || !b.ContainsXZ(from) || b.max.y > from.y) continue;
    if (!best || b.max.y > *best) best = b.max.y;
  }
  return best;
}

std::optional<GroundProbe::Blob> GroundProbe::PlaceBlob(const Bounds& caster, const std::vector<Bounds>& receivers) {
  if (caster.empty()) return std::nullopt;
  const glm::vec3 c = caster.center();
  // A foot at 0.97 over a top at 1.0 probes from 1.02 and still finds it; the height is then
  // clamped to 0.
  std::optional<float> ground = GroundBelow({c.x, caster.min.y + kRestTolerance, c.z}, receivers);
  if (!ground) return std::nullopt;
  const float height = std::max(caster.min.y - *ground, 0.0f);
  const float rise = std::clamp(height / kFadeHeight, 0.0f, 1.0f);
  const glm::vec3 e = caster.extents();
  Blob blob;
  blob.center = {c.x, *ground, c.z};
  // At 4 m rise is 0.5: radius 1.4375 times the larger extent, opacity 0.252.
  blob.radius = std::max(e.x, e.z) * 1.15f * (1.0f + 0.5f * rise);
  blob.opacity = kOpacity * (1.0f - 0.8f * rise);
  return blob;
}

}  // namespace engine
