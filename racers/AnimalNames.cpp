/*
 * Converts the racer enumerations to and from their names and integer values. The public functions
 * are thin calls into three templates: FromName scans a table, FromValue checks a range and NameOf
 * indexes a table. Position ties them together, since entry i of a table is the name of value i.
 * Failures come back as nullopt or an empty view, so callers have to test the result.
 */
#include "racers/AnimalNames.h"

#include <array>
#include <limits>

#include <nlohmann/json.hpp>

namespace {

// Reordering the entries changes what every lookup returns. A surplus name fails to compile, but a
// missing one leaves an empty view at the end.
constexpr std::array<std::string_view, kAnimalCount> kAnimalNames = {
    "Leopard", "Elephant", "Shark", "Bird", "Monkey",   "Snake",  "Spider", "Bull",
    "Penguin", "Gorilla",  "Camel", "Pig",  "Squirrel", "Turtle", "Duck",
};

constexpr std::array<std::string_view, kSurfaceTypeCount> kSurfaceNames = {
    "ground", "water", "air", "ice", "tree", "desert", "mud", "trunk", "turtle",
};

constexpr std::array<std::string_view, kCharacterTypeCount> kCharacterTypeNames = {"player", "enemy"};

// Enum appears only in the return type, so callers must name it; N comes from the table.
template <class Enum, size_t N>
std::optional<Enum> FromName(const std::array<std::string_view, N>& names, std::string_view name) {
  for (size_t i = 0; i < N; ++i)
    if (names[i] == name) return static_cast<Enum>(i);
  return std::nullopt;
}

// Neither template argument can be deduced. For the animals 0 to 14 pass, while -1 and 15 give
// nullopt.
template <class Enum, size_t N>
std::optional<Enum> FromValue(int value) {
  if (value < 0 || value >= static_cast<int>(N)) return std::nullopt;
  return static_cast<Enum>(value);
}

template <size_t N>
std::string_view NameOf(const std::array<std::string_view, N>& names, int value) {
  return value >= 0 && value < static_cast<int>(N) ? names[static_cast<size_t>(value)] : std::string_view();
}

}  // namespace

std::string_view AnimalName(Animals animal) { return NameOf(kAnimalNames, static_cast<int>(animal)); }
std::optional<Animals> AnimalFromName(std::string_view name) { return FromName<Animals>(kAnimalNames, name); }
std::optional<Animals> AnimalFromValue(int value) { return FromValue<Animals, kAnimalCount>(value); }

std::optional<Animals> AnimalFromJson(const nlohmann::json& value) {
  if (value.is_string()) return AnimalFromName(value.get_ref<const std::string&>());
  // A float such as 3.0 is not an integer to the JSON library and falls through to nullopt.
  if (value.is_number_integer()) {
    const auto number = value.get<int64_t>();
    // Checked before narrowing: 4294967296 cut to a 32-bit int would become 0 and pass as Leopard.
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return std::nullopt;
    return AnimalFromValue(static_cast<int>(number));
  }
  return std::nullopt;
}

std::string_view SurfaceTypeName(SurfaceType surface) { return NameOf(kSurfaceNames, static_cast<int>(surface)); }
std::optional<SurfaceType> SurfaceTypeFromName(std::string_view name) {
  return FromName<SurfaceType>(kSurfaceNames, name);
}
std::optional<SurfaceType> SurfaceTypeFromValue(int value) { return FromValue<SurfaceType, kSurfaceTypeCount>(value); }

std::string_view CharacterTypeName(CharacterType type) { return NameOf(kCharacterTypeNames, static_cast<int>(type)); }
std::optional<CharacterType> CharacterTypeFromName(std::string_view name) {
  return FromName<CharacterType>(kCharacterTypeNames, name);
}
std::optional<CharacterType> CharacterTypeFromValue(int value) {
  return FromValue<CharacterType, kCharacterTypeCount>(value);
}
