#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The purpose of a rewarded video: what its reward pays for.
enum class RVtype : int32_t {
  Revive = 0,
  DoubleCoins = 1,
  ClaimAnimal = 2,
  UnlockSkin = 3,
  MysteryFood = 4,
  ClaimSkin = 5,
  BonusClaimReward = 6,
  BonusPlayReward = 7,
};

inline constexpr int kRVtypeCount = 8;

// The member's own name ("DoubleCoins"); "?" for a value outside the enumeration.
constexpr std::string_view RVtypeName(RVtype type) {
  constexpr std::array<std::string_view, kRVtypeCount> kNames = {"Revive",           "DoubleCoins",    "ClaimAnimal",
                                                                 "UnlockSkin",       "MysteryFood",    "ClaimSkin",
                                                                 "BonusClaimReward", "BonusPlayReward"};
  const auto i = static_cast<int32_t>(type);
  return i >= 0 && i < kRVtypeCount ? kNames[static_cast<size_t>(i)] : std::string_view("?");
}
