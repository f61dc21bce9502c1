#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "racers/Animals.h"
#include "racers/CharacterType.h"
#include "racers/SurfaceType.h"

// Names of the racer enumerations, spelled exactly as their members ("Leopard", "ground",
// "player"). Lookups by name are exact and case-sensitive; values outside the enumeration give
// nothing.

std::string_view AnimalName(Animals animal);
std::optional<Animals> AnimalFromName(std::string_view name);
std::optional<Animals> AnimalFromValue(int value);
// An authored animal: its name ("Leopard") or its value (0).
std::optional<Animals> AnimalFromJson(const nlohmann::json& value);

std::string_view SurfaceTypeName(SurfaceType surface);
std::optional<SurfaceType> SurfaceTypeFromName(std::string_view name);
std::optional<SurfaceType> SurfaceTypeFromValue(int value);

std::string_view CharacterTypeName(CharacterType type);
std::optional<CharacterType> CharacterTypeFromName(std::string_view name);
std::optional<CharacterType> CharacterTypeFromValue(int value);
