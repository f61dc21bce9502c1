/*
 * Settles on one variant index at start, fixed or random, then switches each variant on or off in
 * a single pass.
 */
#include "hazards/ElephantObstacles.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"

void ElephantObstacles::Start() {
  const int count = static_cast<int>(obstacles.size());
  if (count == 0) {
    engine::Log::Error("ElephantObstacles: the slot \"" + name() + "\" has no variants; nothing is shown");
    return;
  }
  int shown = 0;
  // Index 3 must exist, so this needs at least four variants; with three, the slot falls through
  // to the random draw.
  if (isHunter && count > kHunterVariant) {
    shown = kHunterVariant;
  } else {
    if (isHunter)
      engine::Log::Error("ElephantObstacles: the slot \"" + name() + "\" is flagged for hunters but has " +
                         std::to_string(count) + " variants, not " + std::to_string(kHunterVariant + 1) +
                         "; a plain variant is shown");
    // The last variant is never drawn; a slot of one shows that one.
    shown = count > 1 ? world().random().Range(0, count - 1) : 0;
  }
  // Null entries are skipped, so drawing one leaves the slot empty.
  for (int i = 0; i < count; ++i)
    if (const auto& variant = obstacles[static_cast<size_t>(i)]) variant->SetActive(i == shown);
}
