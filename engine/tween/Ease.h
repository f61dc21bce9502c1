#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// Ease curves of the standard set (Penner's formulas), plus the punch and shake curves. A curve
// maps the elapsed fraction t in [0, 1] to a weight between the start and the end value: the
// standard curves run from exactly 0 to exactly 1 (Back and Elastic overshoot on the way); punch
// and shake start and end at 0, so a tween using them ends where it started.
// clang-format off
enum class Ease : uint8_t {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
  Punch, Shake,
};
// clang-format on

// A tween that names no ease uses this one.
inline constexpr Ease kDefaultEase = Ease::OutExpo;
inline constexpr int kEaseCount = static_cast<int>(Ease::Shake) + 1;

// The curve's weight at t; t is clamped to [0, 1], and the ends are exact.
float EvaluateEase(Ease ease, float t);

// The standard name: "linear", "easeOutExpo", "easeInOutBack", … ("punch" and "shake" for the
// two curves).
std::string_view EaseName(Ease ease);
// The ease of a standard name (exact, case-sensitive); empty when there is none.
std::optional<Ease> FindEase(std::string_view name);
// As FindEase, but an unknown name logs a warning and gives the default ease.
Ease EaseFromName(std::string_view name);

}  // namespace engine
