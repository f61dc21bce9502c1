#include "app/Application.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include <SDL2/SDL.h>

#include "app/AttemptReporter.h"
#include "content/GameScene.h"
#include "engine/core/FileLogSink.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/PrefsStore.h"
#include "engine/tween/TweenManager.h"
#include "engine/platform/Resources.h"

namespace app {
namespace {

// Set from the signal handler only; the frame loop polls it to quit cleanly (progress committed).
volatile std::sig_atomic_t g_stopSignal = 0;

void OnStopSignal(int) { g_stopSignal = 1; }

constexpr double kDemoSecondsPerLevel = 300.0;

}  // namespace

Application::Application(CommandLine commandLine) : cl_(std::move(commandLine)) {}

Application::~Application() {
  world_.reset();
  if (fileLog_) engine::Log::RemoveSink(fileLog_);
}

std::string Application::DefaultPrefsPath() {
  namespace fs = std::filesystem;
  fs::path base;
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
  if (!explicitDriver && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    why = "no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    why = std::string("the video system could not start: ") + SDL_GetError();
    return false;
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return true;
}

int Application::Run() {
  if (cl_.help) {
    std::fputs(CommandLine::HelpText().c_str(), stdout);
    return 0;
  }
  if (cl_.logPath) {
    auto sink = std::make_shared<engine::FileLogSink>(*cl_.logPath);
    if (sink->IsOpen()) {
      fileLog_ = sink;
      engine::Log::AddSink(sink);
    } else {
      engine::Log::Error("The log file '" + *cl_.logPath + "' could not be opened; logging to standard error only.");
    }
  }
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);

  bool headless = cl_.headless;
  if (!headless) {
    std::string why;
    if (!DisplayAvailable(why)) {
      std::fprintf(stderr,
                   "menagerie: %s; playing a headless autoplay demo of three levels instead "
                   "(use --headless to choose this, --help for options).\n",
                   why.c_str());
      headless = true;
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

bool Application::SetUp(bool headless) {
  const uint64_t seed = cl_.seed ? *cl_.seed : engine::Random::ClockSeed();
  world_ = std::make_unique<engine::World>(seed);
  engine::World& world = *world_;

  auto& prefs = world.AddSystem<engine::PrefsStore>();
  const std::string prefsPath = cl_.prefsPath ? *cl_.prefsPath : DefaultPrefsPath();
  if (!prefs.Open(prefsPath)) {
    // The store reports its own problem; play goes on with the progress kept in memory.
    engine::Log::Error("Progress cannot be saved this run: the store at '" + prefsPath + "' could not be opened.");
  }

  engine::AudioSystem::Options audio;
  audio.mode = headless ? engine::AudioSystem::Mode::Headless : engine::AudioSystem::Mode::Device;
  world.AddSystem<engine::AudioSystem>(audio);
  world.AddSystem<engine::Haptics>(!headless);
  world.AddSystem<engine::TweenManager>();
  world.AddSystem<engine::AnimatorSystem>();
  reporter_ = &world.AddSystem<AttemptReporter>(cl_.reportPath.value_or(""), &content::GameScene::Describe);
  if (!reporter_->ok()) return false;

  content::GameScene::Register(world);
  world.LoadSceneNow(content::GameScene::kIndex);
  return true;
}

bool Application::ShouldStop() const {
  if (g_stopSignal) return true;
  if (world_->quitRequested()) return true;
  if (cl_.levels && reporter_->finishedAttempts() >= *cl_.levels) return true;
  if (cl_.seconds && world_->time().time + 1e-9 >= *cl_.seconds) return true;
  return false;
}

int Application::RunHeadless() {
  constexpr double kFrame = 1.0 / 60.0;
  while (!ShouldStop()) world_->Frame(kFrame);
  Finish();
  return 0;
}

int Application::RunWindowed() {
  // The window driver arrives with the renderer; until then a display still plays headless.
  return RunHeadless();
}

void Application::Finish() {
  if (cl_.levels && reporter_->finishedAttempts() >= *cl_.levels) reporter_->SetSkipRunningAttemptAtQuit(true);
  world_->Quit();
  engine::Resources::NotifyQuit();
}

}  // namespace app
