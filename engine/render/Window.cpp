/*
 * Owns an SDL window with an OpenGL 3.3 core context and turns SDL's events into WindowEvents
 * calls. Open starts by closing what was open and, when a later step fails, calls Close to undo
 * the earlier ones; the handles and started flags tell Close what there is to undo. PumpEvents
 * feeds HandleEvent, which passes pointer positions through ToContent so they count from the
 * content rectangle's top-left corner, inside any bars. Swap presents a frame and then holds the
 * CPU back with GPU fences.
 */
#include "engine/render/Window.h"

#include <algorithm>
#include <cstdint>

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
  // Set only after the start succeeded, so Close quits the subsystem exactly once for each start.
  sdlVideoStarted_ = true;
  // Controllers are a nicety: without them the window works the same.
  controllersStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!controllersStarted_) Log::Warning(std::string("Window: no game controllers (") + SDL_GetError() + ")");
  aspect_ = options.aspect;
  // Touches arrive as finger events; the mouse events SDL makes from them would count twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // The other direction: a mouse click must not come back as a finger as well.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");

  // SDL reads these attributes when it creates the window and the context, so they have to be set
  // before both.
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
  // A multisampled format may be unavailable, so one more try is made without it; the other
  // attributes stay as set.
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
  // Needs the context made current just above. epoxy gives major × 10 + minor, so 33 is 3.3.
  if (epoxy_gl_version() < 33) {
    Log::Error("Window: OpenGL " + std::to_string(epoxy_gl_version() / 10) + "." +
               std::to_string(epoxy_gl_version() % 10) + " is too old; 3.3 core is needed");
    Close();
    return false;
  }
  // True only when vsync was asked for and the driver took it; SDL returns 0 for success. The
  // interval belongs to the current context.
  vsyncActive_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
  // Set outright, because the interval a context starts with is up to the driver.
  if (!options.vsync) SDL_GL_SetSwapInterval(0);
  // glGetString can return null, which a std::string must not be built from.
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

// Takes things down in the reverse order of need: fences, context, window, then the video
// subsystem, and controllers before their own subsystem. Each step checks and resets its handle or
// flag, so Close also works after a half-finished Open or a second time.
void Window::Close() {
  if (context_) {
    // Fences are deleted through the current context, so it has to be this one.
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
  for (auto& [id, controller] : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(controller));
  controllers_.clear();
  if (controllersStarted_) {
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    controllersStarted_ = false;
  }
  // Held pointers are forgotten without a PointerUp, as there is no WindowEvents here to tell.
  fingers_.clear();
  mouseDown_ = false;
  paused_ = hidden_ = unfocused_ = false;
}

void Window::MakeCurrent() {
  if (window_ && context_) SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

void Window::Swap() {
  if (!window_ || !context_) return;
  SDL_GL_SwapWindow(window_);
  // Placed after the swap, so it signals once the GPU has finished everything issued up to here,
  // this frame included.
  GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  if (fence) inFlight_.push_back(fence);
  WaitForOldFrames();
}

void Window::WaitForOldFrames() {
  // Waiting on the frame before last, not the last one, keeps the CPU one frame ahead.
  constexpr GLuint64 kSlice = 250'000'000;  // ns
  constexpr int kMaxSlices = 8;             // a driver that never signals costs 2 s, not a hang
  // The newest fence always stays. After the first Swap there is one and no wait; after the second
  // there are two, and the first frame's is waited on.
  while (inFlight_.size() > 1) {
    auto fence = static_cast<GLsync>(inFlight_.front());
    inFlight_.pop_front();
    GLenum r = GL_TIMEOUT_EXPIRED;
    // Stops early when the fence signals or the wait fails. The flush bit makes sure the fence
    // itself has been sent to the GPU; otherwise it might never signal.
    for (int i = 0; i < kMaxSlices && r == GL_TIMEOUT_EXPIRED; ++i)
      r = glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, kSlice);
    if (r == GL_TIMEOUT_EXPIRED || r == GL_WAIT_FAILED)
      Log::Warning("Window: the GPU did not finish a frame in 2 s; going on without waiting");
    // Deleted even after a timeout, so a stuck frame is waited for only once.
    glDeleteSync(fence);
  }
}

// The context that made the fences must be current; Close sees to that.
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

// The largest rectangle of the wanted aspect centred in the drawable, in drawable pixels. An
// aspect with a side of 0 or less means no bars.
Window::Rect Window::contentRect() const {
  const glm::ivec2 d = drawableSize();
  if (aspect_.x <= 0 || aspect_.y <= 0 || d.x <= 0 || d.y <= 0) return {{0, 0}, d};
  // Integer cross-multiplication: the side that is too long for the aspect gets the bars.
  glm::ivec2 size = d;
  // For a 1920 × 1080 drawable and a 9:16 aspect, 1920 × 16 = 30720 is more than 1080 × 9 = 9720,
  // so the width shrinks to 9720 / 16 = 607. The products are 64-bit so that large sizes cannot
  // overflow.
  if (static_cast<int64_t>(d.x) * aspect_.y > static_cast<int64_t>(d.y) * aspect_.x)
    size.x = std::max(1, static_cast<int>(static_cast<int64_t>(d.y) * aspect_.x / aspect_.y));
  else
    size.y = std::max(1, static_cast<int>(static_cast<int64_t>(d.x) * aspect_.y / aspect_.x));
  // Halving rounds down: 1920 − 607 = 1313 leaves 656 on the left and 657 on the right.
  return {(d - size) / 2, size};
}

// The content rectangle in window units, the same units ToContent gives pointer positions in.
glm::ivec2 Window::contentWindowSize() const {
  const float scale = pixelScale();
  const glm::vec2 units = glm::vec2(contentRect().size) / (scale > 0.0f ? scale : 1.0f);
  return glm::ivec2(glm::round(units));
}

// The desktop flag contains the plain fullscreen bit plus another, so the whole mask is compared;
// testing for non-zero would also accept plain fullscreen.
bool Window::fullscreen() const {
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

// The state is read from the window each time and not stored, so a failed change cannot put the
// next toggle out of step.
void Window::ToggleFullscreen() {
  if (!window_) return;
  if (SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    Log::Warning(std::string("Window: cannot change to or from fullscreen (") + SDL_GetError() + ")");
}

void Window::OpenController(int deviceIndex) {
  // Joysticks SDL has no controller mapping for are passed over.
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) {
    Log::Warning(std::string("Window: a game controller could not be opened (") + SDL_GetError() + ")");
    return;
  }
  // The device index can shift as devices come and go; the instance id stays, and it is what the
  // removal event carries.
  const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  // SDL counts opens of one controller, so closing the second leaves the stored one open.
  if (!controllers_.emplace(id, controller).second) {
    SDL_GameControllerClose(controller);  // the same one reported twice
    return;
  }
  const char* name = SDL_GameControllerName(controller);
  Log::Info(std::string("Window: game controller connected: ") + (name ? name : "(unnamed)"));
}

// An id that was never stored, such as a plain joystick's, is ignored.
void Window::CloseController(int instanceId) {
  auto it = controllers_.find(instanceId);
  if (it == controllers_.end()) return;
  SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
  controllers_.erase(it);
  Log::Info("Window: game controller disconnected");
}

// Reports changes only. Minimising may both hide the window and take its focus, yet gives one
// Paused(true); Paused(false) comes once both have been undone.
void Window::SetPaused(WindowEvents& events) {
  const bool paused = hidden_ || unfocused_;
  if (paused != paused_) events.Paused(paused_ = paused);
}

// Drawable pixels per window unit: 2880 over 1440 gives 2. It is 1 without a window but can be 0
// when the drawable has no width, so callers that divide by it check first.
float Window::pixelScale() const {
  glm::ivec2 w = windowSize();
  glm::ivec2 d = drawableSize();
  return w.x > 0 ? static_cast<float>(d.x) / static_cast<float>(w.x) : 1.0f;
}

void Window::PumpEvents(WindowEvents& events) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e, events);
}

// Gives each finger the smallest free number from 0 and keeps it until the finger lifts. With 0
// and 1 down, lifting 0 lets the next finger become 0 while the other stays 1. An unknown finger
// gives -2 unless allocate is set.
int Window::FingerPointer(long long fingerId, bool allocate) {
  auto it = fingers_.find(fingerId);
  if (it != fingers_.end()) return it->second;
  if (!allocate) return -2;
  int id = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; })) ++id;
  fingers_[fingerId] = id;
  return id;
}

// SDL gives finger positions as fractions of the window, so they are scaled up to window units
// first.
glm::vec2 Window::FingerPosition(float nx, float ny) const {
  glm::ivec2 s = windowSize();
  return ToContent({nx * static_cast<float>(s.x), ny * static_cast<float>(s.y)});
}

// Nothing is clamped: a point on the left or top bar comes out negative. With a 656-pixel left bar
// at scale 1, a click at x = 700 becomes 44 and one at 600 becomes -56.
glm::vec2 Window::ToContent(glm::vec2 windowPoint) const {
  if (aspect_.x <= 0 || aspect_.y <= 0) return windowPoint;
  // The bars' widths in window pixels; the drawable's origin is bottom-left, the events' top-left.
  const Rect content = contentRect();
  const glm::ivec2 d = drawableSize();
  const float scale = pixelScale() > 0.0f ? pixelScale() : 1.0f;
  // The height left above the content, not offset.y, which is the bar below. They differ by a
  // pixel when the split is odd: 101 high with 50 of content leaves 25 below and 26 above.
  const glm::vec2 topLeft(static_cast<float>(content.offset.x),
                          static_cast<float>(d.y - content.offset.y - content.size.y));
  return windowPoint - topLeft / scale;
}

void Window::HandleEvent(const SDL_Event& e, WindowEvents& events) {
  switch (e.type) {
    case SDL_QUIT: events.QuitRequested(); break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && IsLeft(e.button.button)) {
        mouseDown_ = true;
        events.PointerDown(WindowEvents::kMousePointer,
                           ToContent({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
      }
      break;
    case SDL_MOUSEMOTION:
      // Moves count only while the left button is held; hovering is not reported.
      if (e.motion.which != SDL_TOUCH_MOUSEID && mouseDown_)
        events.PointerMove(WindowEvents::kMousePointer,
                           ToContent({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
      break;
    case SDL_MOUSEBUTTONUP:
      // A release is passed on only if its press was, so downs and ups stay paired.
      if (e.button.which != SDL_TOUCH_MOUSEID && IsLeft(e.button.button) && mouseDown_) {
        mouseDown_ = false;
        events.PointerUp(WindowEvents::kMousePointer,
                         ToContent({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
      }
      break;
    case SDL_FINGERDOWN:
      events.PointerDown(FingerPointer(e.tfinger.fingerId, true), FingerPosition(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERMOTION: {
      // Looked up without allocating, so a finger whose press was not seen is ignored.
      int id = FingerPointer(e.tfinger.fingerId, false);
      if (id >= 0) events.PointerMove(id, FingerPosition(e.tfinger.x, e.tfinger.y));
      break;
    }
    case SDL_FINGERUP: {
      int id = FingerPointer(e.tfinger.fingerId, false);
      if (id >= 0) {
        // Freed before the call, so the number is already available again while PointerUp runs.
        fingers_.erase(e.tfinger.fingerId);
        events.PointerUp(id, FingerPosition(e.tfinger.x, e.tfinger.y));
      }
      break;
    }
    case SDL_KEYDOWN:
      // Holding a key gives one KeyDown, not a stream of them.
      if (e.key.repeat) break;
      if (e.key.keysym.sym == SDLK_F11) {
        ToggleFullscreen();  // the window's own key: the game never sees it
        break;
      }
      events.KeyDown(e.key.keysym.sym);
      break;
    // Here `which` is a device index; in the removal event below it is an instance id.
    case SDL_CONTROLLERDEVICEADDED: OpenController(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: CloseController(e.cdevice.which); break;
    case SDL_CONTROLLERBUTTONDOWN: events.ControllerButton(e.cbutton.button); break;
    case SDL_KEYUP: events.KeyUp(e.key.keysym.sym); break;
    case SDL_TEXTINPUT: events.TextInput(e.text.text); break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        // Sends both sizes of the content rectangle: window units first, then drawable pixels.
        case SDL_WINDOWEVENT_SIZE_CHANGED: events.Resized(contentWindowSize(), contentRect().size); break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          hidden_ = true;
          SetPaused(events);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          hidden_ = false;
          SetPaused(events);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          unfocused_ = true;
          SetPaused(events);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          unfocused_ = false;
          SetPaused(events);
          break;
        default: break;
      }
      break;
    default: break;
  }
}

// Calls SDL only when the state changes, so repeating the same request costs nothing.
void Window::SetTextInput(bool on) {
  if (!window_ || textInput_ == static_cast<int>(on)) return;
  textInput_ = on;
  if (on)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

}  // namespace engine
