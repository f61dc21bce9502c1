#pragma once

#include <string_view>

// The names the game plays its sounds by (AudioManager::Play), spelled once for the players of a
// sound and for the recipe table that makes it. The animals' own calls go by the animal's name.
namespace sound_names {

// The looping themes: "Theme" plays one of the three.
inline constexpr std::string_view kTheme = "Theme";
inline constexpr std::string_view kTheme2 = "Theme2";
inline constexpr std::string_view kTheme3 = "Theme3";

// Flow and rewards.
inline constexpr std::string_view kLevelComplete = "LevelComplete";
inline constexpr std::string_view kLevelFail = "LevelFail";
inline constexpr std::string_view kTransform = "Transform";
inline constexpr std::string_view kHit = "Hit";
inline constexpr std::string_view kMystryFood = "MystryFood";
inline constexpr std::string_view kCombo1 = "Combo1";
inline constexpr std::string_view kCombo2 = "Combo2";
inline constexpr std::string_view kCombo3 = "Combo3";
inline constexpr std::string_view kCoinSpawn = "CoinSpawn";
inline constexpr std::string_view kIncCoin = "IncCoin";
inline constexpr std::string_view kAnimalProgress = "AnimalProgress";
inline constexpr std::string_view kAnimalUnlock = "AnimalUnlock";
inline constexpr std::string_view kFoodBite = "FoodBite";
inline constexpr std::string_view kAnimalLevelUp = "AnimalLevelUp";

// A coin picked up: one of the three is drawn each time ("Coin" is the first of them).
inline constexpr std::string_view kCoin = "Coin";
inline constexpr std::string_view kCoin1 = "Coin1";
inline constexpr std::string_view kCoin2 = "Coin2";
inline constexpr std::string_view kCoin3 = "Coin3";

// Interface and splashes.
inline constexpr std::string_view kClick = "Click";
inline constexpr std::string_view kWhoosh = "Whoosh";
inline constexpr std::string_view kSplash = "Splash";
inline constexpr std::string_view kPop = "Pop";

}  // namespace sound_names
