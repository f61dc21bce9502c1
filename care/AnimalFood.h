#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class MeshRenderer;
}

// One animal's pictures and model on the feeding screen, as the scene gives them.
struct AnimalFood {
  std::string name;                                        // shown nowhere; the name of the animal's own sound
  std::vector<std::string> sprites;                        // one per food image; the last one is also its wish
  engine::Ref<engine::MeshRenderer> _SkinnedMeshRenderer;  // the body whose blend shape shows fatness
};
