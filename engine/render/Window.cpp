#include "engine/render/Window.h"

#include <algorithm>

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

bool IsLeft(uint8_t button) { return button == SDL_BUTTON_LEFT; }

}  // namespace

Window::~Window() { Close(); }

bool Window::Open(const Options& options) {
  Close();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(std::string("Window: no video device (") + SDL_GetError() +
               "); set DISPLAY, run under xvfb-run, or use SDL_VIDEODRIVER=offscreen");
    return false;
  }
  sdlVideoStarted_ = true;
  // Touches arrive as finger events; the mouse events SDL makes from them would count twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, options.samples > 1 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, options.samples > 1 ? options.samples : 0);

  Uint32 flags = SDL_WINDOW_OPENGL;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                             options.height, flags);
  if (!window_ && options.samples > 1) {
    Log::Warning(std::string("Window: no multisampled window (") + SDL_GetError() + "); going on without");
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
  }
  if (!window_) {
    Log::Error(std::string("Window: cannot create a window (") + SDL_GetError() + ")");
    Close();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    Log::Error(std::string("Window: cannot create an OpenGL 3.3 core context (") + SDL_GetError() + ")");
    Close();
    return false;
  }
  SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
  if (epoxy_gl_version() < 33) {
    Log::Error("Window: OpenGL " + std::to_string(epoxy_gl_version() / 10) + "." +
               std::to_string(epoxy_gl_version() % 10) + " is too old; 3.3 core is needed");
    Close();
    return false;
  }
  vsyncActive_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!options.vsync) SDL_GL_SetSwapInterval(0);
  auto str = [](GLenum name) {
    const GLubyte* s = glGetString(name);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
  };
  glVersion_ = str(GL_VERSION);
  glRenderer_ = str(GL_RENDERER);
  const char* driver = SDL_GetCurrentVideoDriver();
  videoDriver_ = driver ? driver : "";
  return true;
}

void Window::Close() {
  if (context_) {
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    DropFences();
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
  }
  if (window_) {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
  if (sdlVideoStarted_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    sdlVideoStarted_ = false;
  }
  fingers_.clear();
  mouseDown_ = false;
  paused_ = false;
}

void Window::MakeCurrent() {
  if (window_ && context_) SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

void Window::Swap() {
  if (!window_ || !context_) return;
  SDL_GL_SwapWindow(window_);
  GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  if (fence) inFlight_.push_back(fence);
  WaitForOldFrames();
}

void Window::WaitForOldFrames() {
  // Waiting on the frame before last, not the last one, keeps the CPU one frame ahead.
  constexpr GLuint64 kSlice = 250'000'000;  // ns
  constexpr int kMaxSlices = 8;               // a driver that never signals costs 2 s, not a hang
  while (inFlight_.size() > 1) {
    auto fence = static_cast<GLsync>(inFlight_.front());
    inFlight_.pop_front();
    GLenum r = GL_TIMEOUT_EXPIRED;
    for (int i = 0; i < kMaxSlices && r == GL_TIMEOUT_EXPIRED; ++i)
      r = glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, kSlice);
    if (r == GL_TIMEOUT_EXPIRED || r == GL_WAIT_FAILED)
      Log::Warning("Window: the GPU did not finish a frame in 2 s; going on without waiting");
    glDeleteSync(fence);
  }
}

void Window::DropFences() {
  for (void* fence : inFlight_) glDeleteSync(static_cast<GLsync>(fence));
  inFlight_.clear();
}

glm::ivec2 Window::windowSize() const {
  glm::ivec2 s(0);
  if (window_) SDL_GetWindowSize(window_, &s.x, &s.y);
  return s;
}

glm::ivec2 Window::drawableSize() const {
  glm::ivec2 s(0);
  if (window_) SDL_GL_GetDrawableSize(window_, &s.x, &s.y);
  return s;
}

float Window::pixelScale() const {
  glm::ivec2 w = windowSize();
  glm::ivec2 d = drawableSize();
  return w.x > 0 ? static_cast<float>(d.x) / static_cast<float>(w.x) : 1.0f;
}

void Window::PumpEvents(WindowEvents& events) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e, events);
}

int Window::FingerPointer(long long fingerId, bool allocate) {
  auto it = fingers_.find(fingerId);
  if (it != fingers_.end()) return it->second;
  if (!allocate) return -2;
  int id = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; })) ++id;
  fingers_[fingerId] = id;
  return id;
}

glm::vec2 Window::FingerPosition(float nx, float ny) const {
  glm::ivec2 s = windowSize();
  return {nx * static_cast<float>(s.x), ny * static_cast<float>(s.y)};
}

void Window::HandleEvent(const SDL_Event& e, WindowEvents& events) {
  switch (e.type) {
    case SDL_QUIT: events.QuitRequested(); break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && IsLeft(e.button.button)) {
        mouseDown_ = true;
        events.PointerDown(WindowEvents::kMousePointer,
                           {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID && mouseDown_)
        events.PointerMove(WindowEvents::kMousePointer,
                           {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && IsLeft(e.button.button) && mouseDown_) {
        mouseDown_ = false;
        events.PointerUp(WindowEvents::kMousePointer, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
      }
      break;
    case SDL_FINGERDOWN:
      events.PointerDown(FingerPointer(e.tfinger.fingerId, true), FingerPosition(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERMOTION: {
      int id = FingerPointer(e.tfinger.fingerId, false);
      if (id >= 0) events.PointerMove(id, FingerPosition(e.tfinger.x, e.tfinger.y));
      break;
    }
    case SDL_FINGERUP: {
      int id = FingerPointer(e.tfinger.fingerId, false);
      if (id >= 0) {
        fingers_.erase(e.tfinger.fingerId);
        events.PointerUp(id, FingerPosition(e.tfinger.x, e.tfinger.y));
      }
      break;
    }
    case SDL_KEYDOWN:
      if (!e.key.repeat) events.KeyDown(e.key.keysym.sym);
      break;
    case SDL_KEYUP: events.KeyUp(e.key.keysym.sym); break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: events.Resized(windowSize(), drawableSize()); break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          if (!paused_) events.Paused(paused_ = true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          if (paused_) events.Paused(paused_ = false);
          break;
        default: break;
      }
      break;
    default: break;
  }
}

}  // namespace engine
