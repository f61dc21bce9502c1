/*
 * Keeps the running coin total in memory and copies it to the active world's prefs store after
 * each change. InitCoins has to run before the first UpdateCoins, which writes the total in memory
 * over the stored one.
 */
#include "utilities/CoinManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/PrefsStore.h"

namespace PELLORA {

namespace {

engine::PrefsStore* Store() {
  engine::World* world = engine::World::Active();
  engine::PrefsStore* store = world ? world->GetSystem<engine::PrefsStore>() : nullptr;
  if (!store) engine::Log::Error("CoinManager: no prefs store in the active world; the coins are not stored");
  return store;
}

// Far inside the 32-bit range, so that no sum of two totals wraps. A total may go below zero.
constexpr int32_t kMaxCoins = 999'999'999;

// Takes the sum in 64 bits so that it is clamped before it is narrowed: 999,999,990 plus 20 gives
// 999,999,999.
int32_t Saturated(int64_t coins) { return static_cast<int32_t>(std::clamp<int64_t>(coins, -kMaxCoins, kMaxCoins)); }

}  // namespace

void CoinManager::InitCoins() {
  engine::PrefsStore* store = Store();
  if (!store) return;
  const int32_t stored = store->GetInt(kCoinsKey, 0);
  Coins = Saturated(stored);
  if (Coins != stored) {
    engine::Log::Error("Stored progress: \"" + std::string(kCoinsKey) + "\" holds " + std::to_string(stored) +
                       ", outside -" + std::to_string(kMaxCoins) + " to " + std::to_string(kMaxCoins) + "; using " +
                       std::to_string(Coins) + " and storing it");
    store->SetInt(kCoinsKey, Coins);
  }
}

void CoinManager::UpdateCoins(int32_t amount, CoinOperation coinOperation) {
  switch (coinOperation) {
    case CoinOperation::Add: Coins = Saturated(static_cast<int64_t>(Coins) + amount); break;
    case CoinOperation::Sub: Coins = Saturated(static_cast<int64_t>(Coins) - amount); break;
    default: break;
  }
  // Coins has already changed at this point, so without a store the new total lasts in memory
  // only.
  if (engine::PrefsStore* store = Store()) {
    store->SetInt(kCoinsKey, Coins);
    store->Save();
  }
}

}  // namespace PELLORA
