#pragma once

#include "engine/core/Component.h"

namespace content {

// Joins the course's floors once the level is laid: before the first frame, when every creation
// hook has run (the controller's places the track pieces and moves the finish line after them;
// a piece's own creation can run other objects' hooks before the controller is done).
class FloorJoiner : public engine::Component {
 public:
  void Start() override;
};

}  // namespace content
