#pragma once

#include <cstdint>
#include <string_view>

#include "utilities/CoinOperation.h"

namespace PELLORA {

// A stored coin count kept in memory, for games that count coins this way (stored integer
// "Coins" in the active world's prefs store).
class CoinManager {
 public:
  static constexpr std::string_view kCoinsKey = "Coins";

  static inline int32_t Coins = 0;

  // Coins = the stored count (0 when none).
  static void InitCoins();
  // Adds or subtracts `amount` (no floor at zero; another operation changes nothing), then
  // stores Coins and flushes the store to disk.
  static void UpdateCoins(int32_t amount, CoinOperation coinOperation);
};

}  // namespace PELLORA
