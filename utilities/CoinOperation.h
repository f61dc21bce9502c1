#pragma once

#include <cstdint>

namespace PELLORA {

// What CoinManager::UpdateCoins does with its amount.
enum class CoinOperation : int32_t { Add = 0, Sub = 1 };

}  // namespace PELLORA
