#pragma once

#include "racers/Animals.h"

namespace PELLORA {

// One stretch of a level's course.
struct Tracks {
  // The animal the stretch is made for: picks the track piece and the HUD button to show.
  Animals _Animals = Animals::Leopard;
  // The piece's first child (its tutorial hint) is shown.
  bool isTutorial = false;

  friend bool operator==(const Tracks&, const Tracks&) = default;
};

}  // namespace PELLORA
