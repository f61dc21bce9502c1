#pragma once

#include <string>
#include <vector>

#include "flow/EnvironmentType.h"
#include "flow/Tracks.h"
#include "racers/Animals.h"

namespace PELLORA {

// One level of a sequence.
struct Levels {
  // Authoring label; not used at run time.
  std::string name;
  // The course in running order; never empty in a loaded sequence.
  std::vector<Tracks> _Tracks;
  // Index into the controller's environment array.
  EnvironmentType _EnvironmentType = EnvironmentType::PlainSnowWhite;
  // The animal the level-complete screen's unlock bar works towards after this level.
  Animals animalToUnlock = Animals::Leopard;

  friend bool operator==(const Levels&, const Levels&) = default;
};

}  // namespace PELLORA
