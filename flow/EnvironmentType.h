#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace PELLORA {

// The side decoration and colour sets a level can be dressed in; index into the controller's
// environment array.
enum class EnvironmentType : int32_t {
  PlainSnowWhite = 0,
  PlainDesertYellow = 1,
  PlainForestGreen = 2,
  PyramidDesertYellow = 3,
  MountainsCreamyPink = 4,
  TreeForestRed = 5,
  MountainsForstBlue = 6,
  MountainsForestGreen = 7,
  MountainsDesertYellow = 8,
  MountainsForstCyan = 9,
  PlantsForestRed = 10,
  HillsDesertYellow = 11,
};

inline constexpr int kEnvironmentTypeCount = 12;

inline constexpr std::array<std::string_view, kEnvironmentTypeCount> kEnvironmentTypeNames = {
    "PlainSnowWhite",        "PlainDesertYellow",  "PlainForestGreen",   "PyramidDesertYellow",
    "MountainsCreamyPink",   "TreeForestRed",      "MountainsForstBlue", "MountainsForestGreen",
    "MountainsDesertYellow", "MountainsForstCyan", "PlantsForestRed",    "HillsDesertYellow",
};

constexpr int EnvironmentTypeIndex(EnvironmentType type) { return static_cast<int>(type); }

// The member's name, spelled exactly as declared; empty for a value outside the enumeration.
constexpr std::string_view EnvironmentTypeName(EnvironmentType type) {
  const int i = EnvironmentTypeIndex(type);
  return i >= 0 && i < kEnvironmentTypeCount ? kEnvironmentTypeNames[static_cast<size_t>(i)] : std::string_view();
}

constexpr std::optional<EnvironmentType> EnvironmentTypeFromValue(int value) {
  if (value < 0 || value >= kEnvironmentTypeCount) return std::nullopt;
  return static_cast<EnvironmentType>(value);
}

// Exact, case-sensitive.
constexpr std::optional<EnvironmentType> EnvironmentTypeFromName(std::string_view name) {
  for (int i = 0; i < kEnvironmentTypeCount; ++i)
    if (kEnvironmentTypeNames[static_cast<size_t>(i)] == name) return static_cast<EnvironmentType>(i);
  return std::nullopt;
}

}  // namespace PELLORA
