#pragma once

#include <glm/glm.hpp>

namespace engine {

// What the window's event pump reports. Pointer positions are window pixels (not drawable
// pixels), origin at the picture's top-left (inside the bars of a letterboxed window). Every method does nothing unless
// overridden.
class WindowEvents {
 public:
  // The mouse is pointer kMousePointer; fingers get 0, 1, 2… (the smallest number not held by
  // another finger that is down).
  static constexpr int kMousePointer = -1;

  virtual ~WindowEvents() = default;
  virtual void PointerDown(int /*id*/, glm::vec2 /*windowPixelsTopLeft*/) {}
  // Only between a pointer's down and up.
  virtual void PointerMove(int /*id*/, glm::vec2 /*windowPixelsTopLeft*/) {}
  virtual void PointerUp(int /*id*/, glm::vec2 /*windowPixelsTopLeft*/) {}
  // SDL key codes (SDLK_…); repeats of a held key are not reported.
  virtual void KeyDown(int /*sdlKeycode*/) {}
  virtual void KeyUp(int /*sdlKeycode*/) {}
  // Text typed while text input is on (Window::SetTextInput), UTF-8.
  virtual void TextInput(const char* /*utf8*/) {}
  // A game controller's button went down (SDL_GameControllerButton), from any controller plugged in.
  virtual void ControllerButton(int /*sdlButton*/) {}
  // The size of the picture (the window less its bars, see Window::contentRect) in window
  // pixels and in framebuffer pixels (larger on high-density screens).
  virtual void Resized(glm::ivec2 /*windowSize*/, glm::ivec2 /*drawableSize*/) {}
  // Minimised, hidden or out of focus (true), shown and in focus again (false).
  virtual void Paused(bool /*paused*/) {}
  virtual void QuitRequested() {}
};

}  // namespace engine
