#pragma once

#include "content/models/AnimalRig.h"
#include "racers/Animals.h"

namespace content {

// The fifteen animal rigs, authored in code. Each faces +z with its feet at y = 0 and stands
// about 0.5 to 2 m tall before the form's own scale. The Duck's rig is one duck of its flock.
class AnimalRigs {
 public:
  static const Rig& Of(Animals animal);
};

}  // namespace content
