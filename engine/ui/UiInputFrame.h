#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace engine {

// One pointer event as the window reports it: window units, origin at the top-left, y down.
struct UiPointerEvent {
  enum class Kind { Down, Move, Up };

  Kind kind = Kind::Down;
  int id = 0;  // 0 the mouse; touches use their own ids
  glm::vec2 position{0.0f};
};

// What the input system hands the UI once per frame, in the order the events happened.
// Keys are SDL keycodes.
struct UiInputFrame {
  std::vector<UiPointerEvent> pointer;
  std::vector<int> keysPressed;        // went down this frame
  std::vector<int> keysHeld;           // down at the end of the event pass
  std::vector<int> controllerPressed;  // game controller buttons (SDL_GameControllerButton) gone down
};

}  // namespace engine
