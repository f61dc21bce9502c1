#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Image;
}  // namespace engine

// The previews of one animal's upgrade button: sprite names of skins 1, 2 and 3, and the
// picture on the button that shows the one offered.
struct UnlockManager {
  std::string name;
  std::vector<std::string> _Sprite;
  engine::Ref<engine::Image> _Image;
};
