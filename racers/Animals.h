#pragma once

#include <cstdint>

// The fifteen animal forms a racer can take. Per-animal arrays are indexed by the value.
enum class Animals : int32_t {
  Leopard = 0,
  Elephant = 1,
  Shark = 2,
  Bird = 3,
  Monkey = 4,
  Snake = 5,
  Spider = 6,
  Bull = 7,
  Penguin = 8,
  Gorilla = 9,
  Camel = 10,
  Pig = 11,
  Squirrel = 12,
  Turtle = 13,
  Duck = 14,
};

inline constexpr int kAnimalCount = 15;

// The index of `animal` in a per-animal array (0 .. kAnimalCount - 1).
constexpr int AnimalIndex(Animals animal) { return static_cast<int>(animal); }
