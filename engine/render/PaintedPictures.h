#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "engine/render/Canvas2D.h"

namespace engine {

// Paintings remembered for the run, for painters that are a pure function of a key and the
// canvas painted on: the same key on an equal canvas gets a copy of the first result.
class PaintedPictures {
 public:
  static constexpr size_t kMostRemembered = 64;  // a few dozen icons on a few backgrounds

  // Paints with `paint`, or copies what the same key painted on an equal canvas before.
  static void Paint(std::string_view key, Canvas2D& canvas, const std::function<void(Canvas2D&)>& paint);
};

}  // namespace engine
