/*
 * Keeps the coin count in a static field and writes it through to the active world's prefs store
 * on each update.
 */
#include "utilities/CoinManager.h"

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

}  // namespace

void CoinManager::InitCoins() {
  // Without a store, Coins keeps its current value instead of falling to 0.
  if (engine::PrefsStore* store = Store()) Coins = store->GetInt(kCoinsKey, 0);
}

void CoinManager::UpdateCoins(int32_t amount, CoinOperation coinOperation) {
  switch (coinOperation) {
    case CoinOperation::Add: Coins += amount; break;
    case CoinOperation::Sub: Coins -= amount; break;
    default: break;
  }
  // The count in memory has already changed here, even if no store is found.
  if (engine::PrefsStore* store = Store()) {
    store->SetInt(kCoinsKey, Coins);
    store->Save();
  }
}

}  // namespace PELLORA
