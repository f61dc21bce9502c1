#pragma once

#include <deque>
#include <map>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/WindowEvents.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

// An SDL window with an OpenGL 3.3 core context (functions through libepoxy). Works on a
// desktop, under Xvfb and with SDL_VIDEODRIVER=offscreen (a real context with no display).
class Window {
 public:
  struct Options {
    std::string title;  // the title bar's text
    int width = 540;    // window pixels
    int height = 960;
    bool resizable = true;
    bool highDpi = true;
    bool vsync = true;        // asked for; refused by some drivers, which is harmless
    bool hidden = false;      // e.g. for tests under Xvfb
    bool fullscreen = false;  // at the desktop's resolution; width and height then go unused
    int samples = 0;          // multisampling; costly on a software rasteriser, cheap on a GPU
    // The picture's shape (width by height, e.g. a phone's 9 by 16), kept in any window size with
    // black bars; (0, 0) fills the window.
    glm::ivec2 aspect{0, 0};
  };
  // Part of the drawable, in framebuffer pixels, origin at the bottom-left (as glViewport takes it).
  struct Rect {
    glm::ivec2 offset{0};
    glm::ivec2 size{0};
  };

  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // False when no window or GL context can be made (no display, no GL): the reason, with SDL's
  // own message, goes to the log as an error and nothing stays open.
  bool Open(const Options& options);
  bool Open() { return Open(Options{}); }
  void Close();
  bool isOpen() const { return context_ != nullptr; }

  // Reads every pending SDL event and reports mouse, touch, key, resize, pause and quit.
  void PumpEvents(WindowEvents& events);
  // Reports one SDL event; PumpEvents calls it for each event read.
  void HandleEvent(const SDL_Event& event, WindowEvents& events);
  // Shows the frame drawn, then waits until the GPU has finished the frame before it, so that
  // at most two frames are ever queued: drivers that never block on a swap (no vsync, a
  // software rasteriser falling behind) would otherwise let frames pile up without bound.
  void Swap();
  // Asks the platform for text-input events (and an on-screen keyboard where there is one)
  // while a text field has the focus; cheap to call every frame.
  void SetTextInput(bool on);
  // Frames swapped that the GPU may not have finished: after Swap, only the one just swapped.
  int unfinishedFrames() const { return static_cast<int>(inFlight_.size()); }
  // Makes this window's context current (it is after Open).
  void MakeCurrent();

  glm::ivec2 windowSize() const;
  glm::ivec2 drawableSize() const;
  // Where the picture goes: the largest rectangle of the aspect asked for, centred in the
  // drawable (all of it when no aspect is kept), and its size in window pixels.
  Rect contentRect() const;
  glm::ivec2 contentWindowSize() const;
  void SetAspect(glm::ivec2 aspect) { aspect_ = aspect; }
  // Between the desktop-sized fullscreen and a window (F11 does it too).
  void ToggleFullscreen();
  bool fullscreen() const;
  // Game controllers open now (plugged in before or after the window opened).
  int controllerCount() const { return static_cast<int>(controllers_.size()); }
  // Drawable pixels per window pixel (1 on ordinary screens).
  float pixelScale() const;
  bool vsyncActive() const { return vsyncActive_; }
  // The GL version and renderer strings, e.g. "4.5 (Core Profile) Mesa 22.3.6" and "llvmpipe…".
  const std::string& glVersion() const { return glVersion_; }
  const std::string& glRenderer() const { return glRenderer_; }
  // SDL's video driver in use ("x11", "wayland", "offscreen"…).
  const std::string& videoDriver() const { return videoDriver_; }

 private:
  int FingerPointer(long long fingerId, bool allocate);
  void WaitForOldFrames();
  void SetPaused(WindowEvents& events);
  void OpenController(int deviceIndex);
  void CloseController(int instanceId);
  void DropFences();
  glm::vec2 FingerPosition(float nx, float ny) const;
  glm::vec2 ToContent(glm::vec2 windowPoint) const;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool sdlVideoStarted_ = false;
  bool vsyncActive_ = false;
  bool mouseDown_ = false;
  bool paused_ = false;     // as last reported
  bool hidden_ = false;     // minimised or hidden
  bool unfocused_ = false;  // another window has the keyboard
  bool controllersStarted_ = false;
  glm::ivec2 aspect_{0, 0};
  int textInput_ = -1;                // unknown until first set
  std::map<int, void*> controllers_;  // SDL joystick instance id → SDL_GameController
  std::deque<void*> inFlight_;        // one GL fence per frame swapped and not yet known finished
  std::map<long long, int> fingers_;  // SDL finger id → our pointer number
  std::string glVersion_;
  std::string glRenderer_;
  std::string videoDriver_;
};

}  // namespace engine
