/*
 * Turns an elapsed fraction into an easing weight and translates eases to and from their names.
 * EvaluateEase settles both ends of a curve itself and passes just the open range between them to
 * the formula switch, which leans on OutBounce for the bounce family and on EvaluateCurve with key
 * tables for punch and shake. The name functions share one table indexed by the enum value, so a
 * new ease must take the same position in both. All data here is constant, so calls may come in
 * any order.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Sets how far InBack and OutBack overshoot: with this value OutBack peaks at about 1.1, a tenth
// past the end.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
// Phase step per 0.1 of t: a full sine turn takes t = 0.3, which sets the wobble rate of InElastic
// and OutElastic.
constexpr float kElastic = 2.0f * kPi / 3.0f;
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

// Four parabolas of equal steepness, each shifted to its own dip. Because n equals d squared,
// neighbouring arcs meet at exactly 1: at t = 1/d the first gives 1, and the second gives n *
// (0.5/d)^2 + 0.75 = 0.25 + 0.75 = 1. Changing n, d or one offset alone would make the curve jump
// at a joint.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Keys (t, v) of a curve; neighbouring keys are joined by a cubic step with flat tangents.
struct CurveKey {
  float t;
  float v;
};

// Times must rise strictly: EvaluateCurve divides by the gap between neighbours and takes the
// first key that is not before t.
constexpr std::array<CurveKey, 9> kPunchKeys{{{0.0f, 0.0f},
                                              {0.112586f, 0.9976035f},
                                              {0.3120486f, -0.1720615f},
                                              {0.4316337f, 0.07030682f},
                                              {0.5524869f, -0.03141804f},
                                              {0.6549395f, 0.003909959f},
                                              {0.770987f, -0.009817753f},
                                              {0.8838775f, 0.001939224f},
                                              {1.0f, 0.0f}}};
constexpr std::array<CurveKey, 4> kShakeKeys{{{0.0f, 0.0f}, {0.25f, 1.0f}, {0.75f, -1.0f}, {1.0f, 0.0f}}};

template <size_t N>
float EvaluateCurve(const std::array<CurveKey, N>& keys, float t) {
  for (size_t i = 1; i < N; ++i) {
    if (t > keys[i].t) continue;
    const CurveKey& a = keys[i - 1];
    const CurveKey& b = keys[i];
    const float s = (t - a.t) / (b.t - a.t);
    return a.v + (b.v - a.v) * (3.0f * s * s - 2.0f * s * s * s);
  }
  return keys[N - 1].v;
}

// Expects 0 < t < 1. Some formulas miss the ends, e.g. InExpo would give 2^-10 (about 0.001) at t
// = 0, which is why the caller answers the ends.
float EvaluateInside(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
    // The InOut forms squeeze the In curve into the first half and its mirror image into the
    // second, meeting at 0.5. Here t = 0.75 gives 1 - 0.5^2 / 2 = 0.875.
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1.0f - std::pow(1.0f - t, 3.0f);
    case Ease::InOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: return 1.0f - std::pow(1.0f - t, 4.0f);
    case Ease::InOutQuart: return t < 0.5f ? 8.0f * std::pow(t, 4.0f) : 1.0f - std::pow(-2.0f * t + 2.0f, 4.0f) / 2.0f;
    case Ease::InQuint: return std::pow(t, 5.0f);
    case Ease::OutQuint: return 1.0f - std::pow(1.0f - t, 5.0f);
    case Ease::InOutQuint: return t < 0.5f ? 16.0f * std::pow(t, 5.0f) : 1.0f - std::pow(-2.0f * t + 2.0f, 5.0f) / 2.0f;
    case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine: return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InExpo: return std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                      : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
    case Ease::InBack: return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack:
      return t < 0.5f
                 ? (std::pow(2.0f * t, 2.0f) * ((kBackInOut + 1.0f) * 2.0f * t - kBackInOut)) / 2.0f
                 : (std::pow(2.0f * t - 2.0f, 2.0f) * ((kBackInOut + 1.0f) * (2.0f * t - 2.0f) + kBackInOut) + 2.0f) /
                       2.0f;
    case Ease::InElastic: return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElastic);
    case Ease::OutElastic: return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * kElastic) + 1.0f;
    case Ease::InOutElastic:
      return t < 0.5f
                 ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOut)) / 2.0f
                 : (std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOut)) / 2.0f + 1.0f;
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      // Each half rescales t to the full range of OutBounce: t = 0.25 uses OutBounce(0.5) =
      // 0.765625 and gives about 0.117.
      return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    case Ease::Punch: return EvaluateCurve(kPunchKeys, t);
    case Ease::Shake: return EvaluateCurve(kShakeKeys, t);
  }
  // Reached just for a value outside the enum, which then acts as linear, matching the fallback in
  // EaseName.
  return t;
}

// Indexed by the Ease value.
constexpr std::array<std::string_view, kEaseCount> kEaseNames{
    "linear",          "easeInQuad",    "easeOutQuad",    "easeInOutQuad",    "easeInCubic",  "easeOutCubic",
    "easeInOutCubic",  "easeInQuart",   "easeOutQuart",   "easeInOutQuart",   "easeInQuint",  "easeOutQuint",
    "easeInOutQuint",  "easeInSine",    "easeOutSine",    "easeInOutSine",    "easeInExpo",   "easeOutExpo",
    "easeInOutExpo",   "easeInCirc",    "easeOutCirc",    "easeInOutCirc",    "easeInBack",   "easeOutBack",
    "easeInOutBack",   "easeInElastic", "easeOutElastic", "easeInOutElastic", "easeInBounce", "easeOutBounce",
    "easeInOutBounce", "punch",         "shake"};

}  // namespace

float EvaluateEase(Ease ease, float t) {
  const bool returnsToStart = ease == Ease::Punch || ease == Ease::Shake;
  if (!(t > 0.0f)) return 0.0f;  // also NaN
  if (t >= 1.0f) return returnsToStart ? 0.0f : 1.0f;
  return EvaluateInside(ease, t);
}

std::string_view EaseName(Ease ease) {
  const auto i = static_cast<size_t>(ease);
  return i < kEaseNames.size() ? kEaseNames[i] : std::string_view("linear");
}

// The position found in the table is the enum value, so the cast holds only while both keep the
// same order.
std::optional<Ease> FindEase(std::string_view name) {
  const auto it = std::find(kEaseNames.begin(), kEaseNames.end(), name);
  if (it == kEaseNames.end()) return std::nullopt;
  return static_cast<Ease>(it - kEaseNames.begin());
}

Ease EaseFromName(std::string_view name) {
  if (auto ease = FindEase(name)) return *ease;
  Log::Warning("Tween: unknown ease '" + std::string(name) + "'; using " + std::string(EaseName(kDefaultEase)) + ".");
  return kDefaultEase;
}

}  // namespace engine
