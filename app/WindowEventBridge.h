#pragma once

#include "engine/render/WindowEvents.h"

namespace engine {
class World;
}

namespace app {

// Hands the window's events to the world: pointers, keys and controller buttons to the input
// system, sizes to the UI, pause (minimised or out of focus) and quit to the world.
class WindowEventBridge final : public engine::WindowEvents {
 public:
  explicit WindowEventBridge(engine::World& world) : world_(world) {}

  void PointerDown(int id, glm::vec2 windowPixelsTopLeft) override;
  void PointerMove(int id, glm::vec2 windowPixelsTopLeft) override;
  void PointerUp(int id, glm::vec2 windowPixelsTopLeft) override;
  void KeyDown(int sdlKeycode) override;
  void KeyUp(int sdlKeycode) override;
  void TextInput(const char* utf8) override;
  void ControllerButton(int sdlButton) override;
  void Resized(glm::ivec2 windowSize, glm::ivec2 drawableSize) override;
  void Paused(bool paused) override;
  void QuitRequested() override;

 private:
  engine::World& world_;
};

}  // namespace app
