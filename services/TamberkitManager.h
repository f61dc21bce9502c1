#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/platform/PublisherKit.h"

namespace engine {
class World;
}

// The publisher kit's manager. Its start-up hook (OnGameStart) runs once per application run,
// after the first scene's creation hooks and before its first frame, because the remote sequence
// test it applies lives in that scene. A manager survives scene loads; the newest one wins, and
// each one that starts sends "TestLoginEvent" to the general analytics service.
class TamberkitManager : public engine::Component {
 public:
  // What the manager takes from the game's settings.
  struct Settings {
    std::string adjustAppToken;  // the attribution app token; empty: none set
  };

  static constexpr std::string_view kLoginEvent = "TestLoginEvent";
  static constexpr std::string_view kLoginParameter = "TestParameter";
  static constexpr std::string_view kLoginValue = "TestLogin";

  // The surviving manager, else the first one in the scene; may be none.
  static TamberkitManager* Instance();

  // The start-up hook: applies the remote sequence test, then starts the attribution SDK once
  // the publisher's kit reports that it has initialised, and forwards the kit's UA events.
  static void OnGameStart(engine::World& world, Settings settings);
  // Forwards a kit event to the attribution SDK as a bare event token (its parameters stay).
  static void LogUAEventAdjust(engine::World& world, const engine::PublisherKit::UAEvent& gameEvent);

  void OpenDebugger();
  void SubscribeToFB() {}

  void Awake() override;
  void Start() override;
};
