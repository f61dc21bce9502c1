/*
 * Numbers the confetti kinds and names them for log lines; ParticleManager uses the numbers as
 * list indices, so they must stay contiguous from 0.
 */
#pragma once

#include <cstdint>
#include <string_view>

namespace PELLORA {

enum class ParticleType : int32_t {
  ConfettiBlastRainbow = 0,
  ConfettiDirectionalRainbow = 1,
  ConfettiShowerRainbow = 2,
};

constexpr std::string_view ParticleTypeName(ParticleType type) {
  switch (type) {
    case ParticleType::ConfettiBlastRainbow: return "ConfettiBlastRainbow";
    case ParticleType::ConfettiDirectionalRainbow: return "ConfettiDirectionalRainbow";
    case ParticleType::ConfettiShowerRainbow: return "ConfettiShowerRainbow";
  }
  // Reached by a value cast from a number outside the enum.
  return "Unknown";
}

}  // namespace PELLORA
