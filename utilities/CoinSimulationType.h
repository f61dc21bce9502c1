#pragma once

#include <cstdint>

namespace PELLORA {

// The flight pattern of CoinAnimator::AnimateCoins.
enum class CoinSimulationType : int32_t {
  Linear = 0,  // one after another from the origin
  Crowd = 1,   // all appear scattered, then fly together
  Both = 2,    // each appears scattered and flies after a short rest
};

}  // namespace PELLORA
