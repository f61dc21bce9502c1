#pragma once

#include "engine/core/System.h"

namespace engine {

class World;

// Lets a system named `Input` take the frame's input phase: a class cannot declare a member
// with its own name, so the phase hook is forwarded to ApplyFrameInput.
class InputPhase : public System {
 public:
  void Input(World& world) final { ApplyFrameInput(world); }

 protected:
  virtual void ApplyFrameInput(World& world) = 0;
};

}  // namespace engine
