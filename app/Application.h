#pragma once

#include <exception>
#include <memory>
#include <string>

#include "app/CommandLine.h"

namespace engine {
class World;
class FileLogSink;
class Renderer;
class Window;
}  // namespace engine

namespace app {

class AttemptReporter;

// The program: reads the command line, wires the engine's backends, builds the game scene and
// drives frames headless (1/60 s each) or in a window (real time).
class Application {
 public:
  explicit Application(CommandLine commandLine);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The process exit code.
  int Run();
  // The last resort for an exception that escaped Run (a scene that fails to build): logs it,
  // commits the store, reports the attempt as "error"; returns the exit code.
  int Abort(std::exception_ptr error);
  static constexpr int kExitError = 3;
  // A bad command line, or an output file (--log, --report, --analytics, --screenshot) that cannot
  // be written: refused before play.
  static constexpr int kExitUsage = 2;
  // The run played to its end but a file it was asked to write could not be written in full.
  static constexpr int kExitOutputFailed = 4;

  // Where progress is kept when --prefs is not given: $XDG_DATA_HOME (or ~/.local/share)
  // /menagerie-dash/progress.db.
  static std::string DefaultPrefsPath();
  // Whether a window can be opened on this machine, with the reason when not.
  static bool DisplayAvailable(std::string& why);

 private:
  bool SetUp(bool headless);
  int RunHeadless();
  int RunWindowed();
  bool ShouldStop() const;
  // Ends the run; the exit code.
  int Finish();
  // False, with an error line, when the screenshot asked for could not be written.
  bool WriteScreenshot();
  // Says on standard error which output files cannot be written.
  bool OutputsWritable() const;

  CommandLine cl_;
  // Declared before the world: the renderer (a system of the world) needs its window to outlive it.
  std::unique_ptr<engine::Window> window_;
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<engine::Renderer> offscreenRenderer_;  // headless runs asked for a screenshot
  std::shared_ptr<engine::FileLogSink> fileLog_;
  AttemptReporter* reporter_ = nullptr;
};

}  // namespace app
