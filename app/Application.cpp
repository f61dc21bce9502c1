/*
 * Turns a parsed command line into a process exit code. Run deals with the options that need no
 * game, checks the outputs, and opens a window or falls back to a headless demo; SetUp then fills
 * the world that one of two frame loops advances. Both loops ask ShouldStop between frames and end
 * in Finish, which writes the closing outputs and derives the code from their success. Abort is a
 * separate way out, for a caller holding an exception that escaped. reporter_ points at a system
 * inside world_, so it is usable only while that world lives.
 */
#include "app/Application.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include <SDL2/SDL.h>

#include "app/AttemptReporter.h"
#include "app/FrameTimeSummary.h"
#include "app/GameWorld.h"
#include "app/OutputCheck.h"
#include "app/WindowEventBridge.h"
#include "content/GameScene.h"
#include "content/hud/AnimalIcons.h"
#include "engine/core/FileLogSink.h"
#include "engine/core/HookErrors.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AnalyticsRecorder.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/Resources.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "engine/ui/UiSystem.h"
#include "screens/QuitPrompt.h"

namespace app {
namespace {

// Set from the signal handler only; the frame loop polls it to quit cleanly (progress committed).
volatile std::sig_atomic_t g_stopSignal = 0;

// Does nothing but set the flag: a handler may interrupt any code, so logging or saving here could
// deadlock or corrupt state.
void OnStopSignal(int) { g_stopSignal = 1; }

// Game time, not wall time; the fallback demo multiplies it by its three levels, giving 3 * 300 =
// 900 s.
constexpr double kDemoSecondsPerLevel = 300.0;

}  // namespace

Application::Application(CommandLine commandLine) : cl_(std::move(commandLine)) {}

// The order matters: the offscreen renderer draws into window_ and its UI source holds a pointer
// into the world, so it goes first, and the window goes after the world. The log sink is removed
// last so that messages logged during teardown still reach the file.
Application::~Application() {
  offscreenRenderer_.reset();
  world_.reset();
  window_.reset();
  if (fileLog_) engine::Log::RemoveSink(fileLog_);
}

std::string Application::DefaultPrefsPath() {
  namespace fs = std::filesystem;
  fs::path base;
  // A variable that is set but empty counts as unset. With only HOME=/home/me the result is
  // /home/me/.local/share/menagerie-dash/progress.db; with neither variable the store lands in the
  // temporary folder.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = fs::path(home) / ".local" / "share";
  } else {
    base = fs::temp_directory_path();
  }
  return (base / "menagerie-dash" / "progress.db").string();
}

bool Application::DisplayAvailable(std::string& why) {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  const bool explicitDriver = driver && *driver;
  // An explicitly chosen SDL driver skips this test, since drivers such as "offscreen" need no
  // display server.
  if (!explicitDriver && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    why = "no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    why = std::string("the video system could not start: ") + SDL_GetError();
    return false;
  }
  // SDL counts subsystem initialisations, so this balances the probe above and leaves any earlier
  // video user running.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return true;
}

int Application::Run() {
  if (cl_.help) {
    std::fputs(CommandLine::HelpText().c_str(), stdout);
    return 0;
  }
  if (cl_.version) {
    std::printf("%s\n", CommandLine::VersionText().c_str());
    return 0;
  }
  // Runs before the log sink exists, so its complaints go straight to standard error.
  if (!OutputsWritable()) return kExitUsage;
  if (cl_.logPath) {
    auto sink = std::make_shared<engine::FileLogSink>(*cl_.logPath);
    if (!sink->IsOpen()) {
      std::fprintf(stderr, "menagerie: --log '%s' cannot be opened for writing: %s.\n", cl_.logPath->c_str(),
                   std::strerror(errno));
      return kExitUsage;
    }
    // Kept besides the log's own reference: Finish asks it for lost lines and the destructor needs
    // it to remove the sink.
    fileLog_ = sink;
    engine::Log::AddSink(sink);
  }
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);

  // A local copy, because a failed display turns the run headless even though the option was not
  // given.
  bool headless = cl_.headless;
  if (!headless) {
    std::string why;
    bool available = DisplayAvailable(why);
    if (available) {
      window_ = std::make_unique<engine::Window>();
      engine::Window::Options options;
      options.title = "Menagerie Dash";
      options.width = cl_.width;
      options.height = cl_.height;
      options.fullscreen = cl_.fullscreen;
      // The game is laid out for a phone held upright: any other window shape gets bars.
      options.aspect = {9, 16};
      if (!window_->Open(options)) {
        // SetUp passes window_.get() on to the systems, so a window that failed to open must
        // become null here.
        window_.reset();
        available = false;
        why = "the game window could not be opened (the reason is logged above)";
      }
    }
    if (!available) {
      std::fprintf(stderr,
                   "menagerie: %s; playing a headless autoplay demo of three levels instead "
                   "(use --headless to choose this, --help for options).\n",
                   why.c_str());
      headless = true;
      // The fallback fills in only what the user left open: an explicit autoplay mode, level
      // count, report path or time limit stays as given.
      if (cl_.autoplay == AutoplayMode::None) cl_.autoplay = AutoplayMode::Perfect;
      if (!cl_.levels) cl_.levels = 3;
      if (!cl_.reportPath) cl_.reportPath = "-";
      // A bound on the demo's game time, so it ends even if a bot gets stuck.
      if (!cl_.seconds) cl_.seconds = 3 * kDemoSecondsPerLevel;
    }
  }
  if (!SetUp(headless)) return 1;
  return headless ? RunHeadless() : RunWindowed();
}

bool Application::OutputsWritable() const {
  struct Output {
    // The path member refers to the optional inside cl_, so an Output must not outlive this call.
    const char* option;
    const std::optional<std::string>& path;
    bool createsFolders;
  };
  const Output outputs[] = {{"--log", cl_.logPath, false},
                            {"--report", cl_.reportPath, false},
                            {"--analytics", cl_.analyticsPath, true},
                            {"--screenshot", cl_.screenshotPath, false}};
  // The loop carries on after a failure, so one run names every unwritable path instead of one at
  // a time.
  bool ok = true;
  for (const Output& o : outputs) {
    if (!o.path || *o.path == "-") continue;
    const std::string why = OutputCheck::WhyNotWritable(*o.path, o.createsFolders);
    if (why.empty()) continue;
    std::fprintf(stderr, "menagerie: %s '%s' cannot be written: %s.\n", o.option, o.path->c_str(), why.c_str());
    ok = false;
  }
  return ok;
}

bool Application::SetUp(bool headless) {
  const uint64_t seed = cl_.seed ? *cl_.seed : engine::Random::ClockSeed();
  world_ = std::make_unique<engine::World>(seed);
  engine::World& world = *world_;

  GameWorldOptions options;
  options.headless = headless;
  options.prefsPath = cl_.prefsPath ? *cl_.prefsPath : DefaultPrefsPath();
  options.analyticsPath = cl_.analyticsPath;
  options.screenSize = {cl_.width, cl_.height};
  // Null in a headless run, where no window was opened.
  options.window = window_.get();
  options.keepLastFrame = cl_.screenshotPath.has_value();
  options.autoplay = cl_.autoplay;
  options.ads = cl_.ads;
  options.spend = cl_.spend;
  options.remote = cl_.remote;
  options.consent = cl_.consent;
  options.consentAfter = cl_.consentAfter;
  options.offline = cl_.offline;
  GameWorld::AddSystems(world, options);
  // One game per store: a second one would play on progress it could never save.
  if (const auto* prefs = world.GetSystem<engine::PrefsStore>(); prefs && prefs->inUseElsewhere()) {
    std::fprintf(stderr, "menagerie: the stored progress at '%s' is in use by another running game; close it first.\n",
                 options.prefsPath->c_str());
    return false;
  }
  // The reporter comes last so it sees each attempt's end after the game has settled it.
  reporter_ = &world.AddSystem<AttemptReporter>(cl_.reportPath.value_or(""), &content::GameScene::Describe);
  // False only when a named report file could not be opened; an empty path is fine and still
  // counts attempts, which --levels relies on.
  if (!reporter_->ok()) return false;
  // Loaded after every system is in place, so the reporter's SceneLoaded hook records the first
  // attempt's level.
  world.LoadSceneNow(content::GameScene::kIndex);
  return true;
}

bool Application::ShouldStop() const {
  if (g_stopSignal) return true;
  if (world_->quitRequested()) return true;
  if (cl_.levels && reporter_->finishedAttempts() >= *cl_.levels) return true;
  // The small margin absorbs rounding: 600 steps of 1/60 s may add up to just under 10, and
  // without it --seconds 10 could run one frame more.
  if (cl_.seconds && world_->time().time + 1e-9 >= *cl_.seconds) return true;
  return false;
}

int Application::RunHeadless() {
  // A fixed step with no sleeping: game time is independent of the machine's speed, and the demo
  // runs as fast as frames can be computed.
  constexpr double kFrame = 1.0 / 60.0;
  while (!ShouldStop()) world_->Frame(kFrame);
  return Finish();
}

int Application::RunWindowed() {
  WindowEventBridge events(*world_);
  if (auto* ui = world_->GetSystem<engine::UiSystem>())
    ui->quitRequested.Add([this] {
      // The game's prompt decides when it is there (it asks first in a race).
      if (!world_->FindObjectOfType<QuitPrompt>()) world_->RequestQuit();
    });
  using Clock = std::chrono::steady_clock;
  // Started after SetUp, so loading time does not count towards the first frame's elapsed time.
  auto last = Clock::now();
  FrameTimeSummary frameTimes;
  while (!ShouldStop()) {
    // Events are delivered before the frame, so input is seen by the frame that follows rather
    // than one later.
    window_->PumpEvents(events);
    const auto now = Clock::now();
    // Measured from frame start to frame start, so it includes the previous frame's sleep or vsync
    // wait.
    const double elapsed = std::chrono::duration<double>(now - last).count();
    last = now;
    world_->Frame(elapsed);
    frameTimes.Add(elapsed);
    // Typed text only while a text field has the focus (an on-screen keyboard where there is one).
    const auto* ui = world_->GetSystem<engine::UiSystem>();
    window_->SetTextInput(ui && ui->focusedField());
    // Vsync paces most screens; otherwise sleep off what is left of the frame.
    const int fps = std::max(1, world_->time().targetFrameRate);
    // Counted from the frame's start: at 60 fps the frame has about 16.7 ms, so 10 ms of work
    // leaves about 6.7 ms to sleep.
    const auto frameEnd = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    if (!window_->vsyncActive() && Clock::now() < frameEnd) std::this_thread::sleep_until(frameEnd);
  }
  engine::Log::Info(frameTimes.Line());
  return Finish();
}

bool Application::WriteScreenshot() {
  if (!cl_.screenshotPath) return true;
  // A windowed run has its renderer among the world's systems, and SetUp asked it to keep the last
  // frame; finding none means a headless run.
  engine::Renderer* renderer = world_->GetSystem<engine::Renderer>();
  if (!renderer) {
    // Headless: draw the last frame once, offscreen.
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    window_ = std::make_unique<engine::Window>();
    engine::Window::Options options;
    options.width = cl_.width;
    options.height = cl_.height;
    options.hidden = true;
    if (!window_->Open(options)) {
      engine::Log::Error("No screenshot: an offscreen window could not be opened.");
      return false;
    }
    offscreenRenderer_ = std::make_unique<engine::Renderer>(*window_);
    offscreenRenderer_->ui().SetSprites(content::AnimalIcons::AtlasSprites());
    if (auto* ui = world_->GetSystem<engine::UiSystem>()) {
      // The layout takes its size from the new window before the draw list is built from it.
      ui->SetWindowSize(glm::vec2(window_->drawableSize()));
      offscreenRenderer_->SetUiSource([ui] { return ui->BuildDrawList(); });
    }
    // Nobody sees the hidden window, so there is nothing to present; the frame is kept instead for
    // Screenshot to read.
    offscreenRenderer_->settings().swap = false;
    offscreenRenderer_->settings().keepLastFrame = true;
    offscreenRenderer_->RenderFrame(*world_);
    renderer = offscreenRenderer_.get();
  }
  if (engine::Screenshot(*renderer).WritePng(*cl_.screenshotPath)) return true;
  engine::Log::Error("The screenshot could not be written to '" + *cl_.screenshotPath + "'.");
  return false;
}

int Application::Abort(std::exception_ptr error) {
  engine::Log::Error("The game stopped on an error nothing else caught: " + engine::HookErrors::What(error));
  // What can still be kept is kept; each step on its own, since the world may be half built.
  if (world_) {
    // Progress is saved before the report is tried, and a failure in one does not stop the other.
    // Either system may be missing if SetUp threw part way.
    try {
      if (auto* prefs = world_->GetSystem<engine::PrefsStore>()) prefs->Save();
    } catch (...) {
      engine::Log::Error("The stored progress could not be committed after the error.");
    }
    try {
      if (reporter_) reporter_->ReportError(*world_);
    } catch (...) {
      engine::Log::Error("The report line of the error could not be written.");
    }
  }
  return kExitError;
}

int Application::Finish() {
  // Must come before Quit, because a headless screenshot still draws the live world.
  bool written = WriteScreenshot();
  // Must be set before Quit, whose hook reads it. With --levels 3 the third attempt is counted as
  // its scene unloads, so a fourth may already be running and would otherwise add a "quit" line.
  if (cl_.levels && reporter_->finishedAttempts() >= *cl_.levels) reporter_->SetSkipRunningAttemptAtQuit(true);
  world_->Quit();
  engine::Resources::NotifyQuit();
  // Each failed output has logged its error line as it failed, except the log file itself.
  if (fileLog_ && fileLog_->failedLines() > 0) {
    engine::Log::Error("The log file '" + *cl_.logPath + "' could not be written (" + fileLog_->failure() + "); " +
                       std::to_string(fileLog_->failedLines()) + " lines were lost.");
    written = false;
  }
  // Asked only after Quit, since the reporter may write its last line there.
  if (reporter_->writeFailed()) written = false;
  if (const auto* analytics = world_->GetSystem<engine::AnalyticsRecorder>(); analytics && analytics->fileFailed())
    written = false;
  return written ? 0 : kExitOutputFailed;
}

}  // namespace app
