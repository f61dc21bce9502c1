#pragma once

#include <chrono>

namespace PELLORA {

// A notification's delay from now.
struct FireTime {
  double delaySeconds = 0.0;
  double delayMinutes = 0.0;
  double delayHours = 0.0;

  // Now plus the three delays.
  std::chrono::system_clock::time_point Delay() const {
    const double seconds = delaySeconds + 60.0 * delayMinutes + 3600.0 * delayHours;
    return std::chrono::system_clock::now() +
           std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(seconds));
  }
};

}  // namespace PELLORA
