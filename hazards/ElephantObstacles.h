#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// An obstacle slot of a course piece: one of its variants is shown. Variant kHunterVariant is
// the hunters' place, shown when the level build sets `isHunter` before the slot's start; else
// one of the others but the last is drawn. The course piece may show any variant until then.
class ElephantObstacles : public engine::Component {
 public:
  static constexpr int kHunterVariant = 3;

  std::vector<engine::Ref<engine::GameObject>> obstacles;  // the variants, in child order
  bool isHunter = false;

  // Shows the hunters' place or a drawn variant and hides the rest. A slot without variants, or
  // flagged for hunters with fewer than four, is reported; the latter draws a plain variant.
  void Start() override;
};
