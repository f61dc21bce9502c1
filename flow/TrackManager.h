#pragma once

#include <string>

#include "engine/core/Template.h"

// One track piece per animal; the controller holds one per Animals value, in enumeration order.
struct TrackManager {
  // Authoring label.
  std::string name;
  // The track piece for this animal.
  engine::Template animalTrack;
  // Length of the piece along the course (metres): the next piece starts this far ahead.
  float zPos = 0.0f;
};
