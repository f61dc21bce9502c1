#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "app/CommandLine.h"

namespace engine {
class Window;
class World;
}  // namespace engine

namespace app {

// How a world is wired for the game: which backends, and with what.
struct GameWorldOptions {
  bool headless = true;                  // no audio device, no rumble
  std::optional<std::string> prefsPath;  // none keeps progress in memory
  std::optional<std::string> analyticsPath;
  glm::ivec2 screenSize{540, 960};   // the UI's size when there is no window
  engine::Window* window = nullptr;  // draws into it when given
  bool keepLastFrame = false;        // for screenshots
  AutoplayMode autoplay = AutoplayMode::None;
  AdsMode ads = AdsMode::Accept;
  SpendMode spend = SpendMode::None;                        // what the bot spends between races
  std::vector<std::pair<std::string, std::string>> remote;  // the remote-variable service's values
  ConsentMode consent = ConsentMode::Unset;
  std::optional<double> consentAfter;
  bool kitReportsInitialised = true;  // false: a test raises the publisher kit's initialisation
  bool offline = false;               // no internet connection reported
};

// Adds the engine's systems and the game's scene to a world, in frame-phase order, the same for
// the program and for tests. The scene is registered, not loaded.
class GameWorld {
 public:
  static void AddSystems(engine::World& world, const GameWorldOptions& options);
  // AddSystems, then load the game scene at once.
  static void Start(engine::World& world, const GameWorldOptions& options);
};

}  // namespace app
