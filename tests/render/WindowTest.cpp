/*
 * Feeds hand-made SDL events to the fixture's window and compares the callbacks, recorded as lines
 * of text, with the whole expected sequence, so a missing, extra or reordered report fails. The
 * window keeps its state between batches of events, so tests that change the aspect or fullscreen
 * set it back. Other tests read the SDL queue, inspect the context, count unfinished frames and
 * open a second window without a usable video driver.
 */
#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>

#include "tests/render/GlFixture.h"
#include "tests/support/LogCapture.h"

namespace {

// Every report as a line of text.
struct Recorder : engine::WindowEvents {
  std::vector<std::string> lines;
  // The fraction is cut off, not rounded: 53.99 would print as 53.
  static std::string P(glm::vec2 p) { return std::to_string(int(p.x)) + "," + std::to_string(int(p.y)); }
  void PointerDown(int id, glm::vec2 p) override { lines.push_back("down " + std::to_string(id) + " " + P(p)); }
  void PointerMove(int id, glm::vec2 p) override { lines.push_back("move " + std::to_string(id) + " " + P(p)); }
  void PointerUp(int id, glm::vec2 p) override { lines.push_back("up " + std::to_string(id) + " " + P(p)); }
  void KeyDown(int key) override { lines.push_back("key " + std::to_string(key)); }
  void KeyUp(int key) override { lines.push_back("keyup " + std::to_string(key)); }
  void Resized(glm::ivec2 w, glm::ivec2 d) override {
    lines.push_back("resize " + P(glm::vec2(w)) + " " + P(glm::vec2(d)));
  }
  void Paused(bool paused) override { lines.push_back(paused ? "pause" : "resume"); }
  void ControllerButton(int button) override { lines.push_back("pad " + std::to_string(button)); }
  void QuitRequested() override { lines.push_back("quit"); }
};

// SDL_Event is a union, so the fields filled must be those of the event's type. A motion event
// ignores the button argument.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x, e.motion.y = y, e.motion.which = which;
  } else {
    e.button.x = x, e.button.y = y, e.button.button = button, e.button.which = which;
  }
  return e;
}
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}
SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}
SDL_Event WindowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

class WindowTest : public GlTest {
 protected:
  // Each call starts with an empty recorder, but presses, pauses and other window state carry over
  // from the call before.
  std::vector<std::string> Feed(const std::vector<SDL_Event>& events) {
    Recorder r;
    for (const auto& e : events) window().HandleEvent(e, r);
    return r.lines;
  }
};

TEST_F(WindowTest, MouseIsPointerMinusOneAndMovesOnlyWhilePressed) {
  // Motion before the press and after the release is silent, and so is the right button. The last
  // press carries SDL's mark for a mouse event made from a touch; reporting it would count a
  // finger twice.
  auto lines = Feed({Mouse(SDL_MOUSEMOTION, 5, 5), Mouse(SDL_MOUSEBUTTONDOWN, 10, 20), Mouse(SDL_MOUSEMOTION, 12, 25),
                     Mouse(SDL_MOUSEBUTTONUP, 13, 26), Mouse(SDL_MOUSEMOTION, 50, 50),
                     Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT),
                     Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)});
  EXPECT_EQ(lines, (std::vector<std::string>{"down -1 10,20", "move -1 12,25", "up -1 13,26"}));
}

TEST_F(WindowTest, FingersAreNumberedAndScaledToWindowPixels) {
  ASSERT_EQ(window().windowSize(), glm::ivec2(540, 960));
  // Fingers get the lowest free number: 77 is 0 and 88 is 1, and once 77 lifts, 99 takes 0 while
  // 88 keeps 1. SDL gives positions as fractions of the window, so (0.5, 0.25) becomes (270, 240).
  auto lines = Feed({Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f), Finger(SDL_FINGERDOWN, 88, 0.1f, 0.1f),
                     Finger(SDL_FINGERMOTION, 77, 0.6f, 0.25f), Finger(SDL_FINGERUP, 77, 0.6f, 0.3f),
                     Finger(SDL_FINGERMOTION, 77, 0.7f, 0.3f),  // already lifted
                     Finger(SDL_FINGERDOWN, 99, 1.0f, 1.0f), Finger(SDL_FINGERUP, 88, 0.2f, 0.2f),
                     Finger(SDL_FINGERUP, 99, 1.0f, 1.0f)});
  EXPECT_EQ(lines, (std::vector<std::string>{"down 0 270,240", "down 1 54,96", "move 0 324,240", "up 0 324,288",
                                             "down 0 540,960", "up 1 108,192", "up 0 540,960"}));
}

TEST_F(WindowTest, KeysQuitPauseAndResize) {
  // The repeated key press is dropped, and each pair of window events gives one pause or one
  // resume. The size event carries no numbers, so the reported size comes from the window itself.
  auto lines = Feed({Key(SDL_KEYDOWN, SDLK_a), Key(SDL_KEYDOWN, SDLK_a, true), Key(SDL_KEYUP, SDLK_a),
                     WindowEvent(SDL_WINDOWEVENT_MINIMIZED), WindowEvent(SDL_WINDOWEVENT_HIDDEN),
                     WindowEvent(SDL_WINDOWEVENT_RESTORED), WindowEvent(SDL_WINDOWEVENT_SHOWN),
                     WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), SDL_Event{SDL_QUIT}});
  EXPECT_EQ(lines, (std::vector<std::string>{"key " + std::to_string(SDLK_a), "keyup " + std::to_string(SDLK_a),
                                             "pause", "resume", "resize 540,960 540,960", "quit"}));
}

TEST_F(WindowTest, LosingFocusPausesUntilShownAndFocusedAgain) {
  // Lost focus and minimising each hold the pause, and it is reported when the first begins and
  // ended when the last is gone. Here the first resume comes with the restore, the second with the
  // focus.
  auto lines = Feed({WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowEvent(SDL_WINDOWEVENT_MINIMIZED),
                     WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), WindowEvent(SDL_WINDOWEVENT_RESTORED),
                     WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)});
  // Focus back while still minimised does not resume.
  EXPECT_EQ(lines, (std::vector<std::string>{"pause", "resume", "pause", "resume"}));
}

TEST_F(WindowTest, AKeptAspectMovesPointersIntoThePictureAndReportsItsSize) {
  window().SetAspect({1, 1});  // 540 x 960: bars of 210 above and below
  SDL_Event resized = WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
  // The bar of 210 is taken off y: 300 becomes 90, and 100, which lies in the bar, becomes -110
  // and is still reported. The finger's 480 becomes 270.
  auto lines = Feed({resized, Mouse(SDL_MOUSEBUTTONDOWN, 10, 300), Mouse(SDL_MOUSEBUTTONUP, 10, 100),
                     Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f), Finger(SDL_FINGERUP, 5, 0.5f, 0.5f)});
  window().SetAspect({0, 0});
  EXPECT_EQ(lines, (std::vector<std::string>{"resize 540,540 540,540", "down -1 10,90", "up -1 10,-110",
                                             "down 0 270,270", "up 0 270,270"}));
  const engine::Window::Rect fill = window().contentRect();
  EXPECT_EQ(fill.offset, glm::ivec2(0));
  EXPECT_EQ(fill.size, glm::ivec2(540, 960));
  window().SetAspect({16, 9});  // a wide picture in a tall window: 540 wide is 303 high
  // 540 × 9 / 16 is 303.75, cut to 303; half of the remaining 657 is cut to 328.
  EXPECT_EQ(window().contentRect().size, glm::ivec2(540, 303));
  EXPECT_EQ(window().contentRect().offset, glm::ivec2(0, 328));
  window().SetAspect({0, 0});
}

TEST_F(WindowTest, ControllerButtonsAreReportedAndF11IsTheWindowsOwn) {
  SDL_Event pad{};
  pad.type = SDL_CONTROLLERBUTTONDOWN;
  pad.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  SDL_Event gone{};
  gone.type = SDL_CONTROLLERDEVICEREMOVED;
  gone.cdevice.which = 12345;  // never opened: nothing to close
  const bool wasFullscreen = window().fullscreen();
  // The F11 press is consumed by the window, yet its release is still reported. Removing a
  // controller that was never opened gives no line.
  auto lines = Feed({pad, gone, Key(SDL_KEYDOWN, SDLK_F11), Key(SDL_KEYUP, SDLK_F11)});
  EXPECT_EQ(lines, (std::vector<std::string>{"pad " + std::to_string(SDL_CONTROLLER_BUTTON_A),
                                             "keyup " + std::to_string(SDLK_F11)}));
  EXPECT_NE(window().fullscreen(), wasFullscreen) << "F11 should toggle fullscreen";
  Feed({Key(SDL_KEYDOWN, SDLK_F11)});
  EXPECT_EQ(window().fullscreen(), wasFullscreen);
  EXPECT_EQ(window().controllerCount(), 0);
}

TEST_F(WindowTest, PumpReadsQueuedEvents) {
  // Events left in the queue by the system or an earlier test would otherwise be pumped too.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  SDL_Event e = Key(SDL_KEYDOWN, SDLK_SPACE);
  ASSERT_EQ(SDL_PushEvent(&e), 1);
  Recorder r;
  window().PumpEvents(r);
  EXPECT_EQ(r.lines, (std::vector<std::string>{"key " + std::to_string(SDLK_SPACE)}));
}

TEST_F(WindowTest, ReportsTheContextItMade) {
  EXPECT_TRUE(window().isOpen());
  EXPECT_FALSE(window().glVersion().empty());
  EXPECT_FALSE(window().glRenderer().empty());
  EXPECT_FLOAT_EQ(window().pixelScale(), 1.0f);
  std::printf("GL %s on %s, video driver %s\n", window().glVersion().c_str(), window().glRenderer().c_str(),
              window().videoDriver().c_str());
}

TEST_F(WindowTest, SwapLeavesOnlyTheLastFrameUnfinished) {
  // Heavy frames (many full-screen clears) so a driver that queues would fall behind.
  for (int frame = 0; frame < 30; ++frame) {
    for (int i = 0; i < 20; ++i) {
      glClearColor(0.01f * i, 0.5f, 0.2f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    window().Swap();
    // Swap has to wait for the frames before the latest one, or the count would climb when drawing
    // outpaces the driver.
    ASSERT_LE(window().unfinishedFrames(), 1) << "after frame " << frame;
  }
  EXPECT_EQ(window().unfinishedFrames(), 1);
}

TEST(WindowOpen, WithoutAVideoDeviceFailsWithSdlsReason) {
  const char* old = std::getenv("SDL_VIDEODRIVER");
  // Copied before setenv, which may invalidate the pointer from getenv. Afterwards the pointer
  // serves only to tell an unset variable from an empty one.
  const std::string saved = old ? old : "";
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  engine::Log::SetStderrEnabled(false);
  support::LogCapture log;
  engine::Window w;
  EXPECT_FALSE(w.Open());
  EXPECT_FALSE(w.isOpen());
  ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
  const std::string& text = log.lines().front().text;
  EXPECT_NE(text.find("Window: no video device ("), std::string::npos) << text;
  EXPECT_NE(text.find("no-such-driver"), std::string::npos) << "SDL's own message: " << text;
  engine::Log::SetStderrEnabled(true);
  if (old)
    setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
