#pragma once

#include <cstdint>

// Who drives a racer.
enum class CharacterType : int32_t {
  player = 0,
  enemy = 1,
};

inline constexpr int kCharacterTypeCount = 2;
