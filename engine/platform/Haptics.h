#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/System.h"

struct _SDL_GameController;

namespace engine {

// Kinds of haptic pulse the game asks for.
enum class HapticKind { Selection, Success, Failure, MediumImpact };

const char* HapticKindName(HapticKind kind);

// Haptic feedback with a global on/off switch. A pulse rumbles the first connected SDL game
// controller (strength and length per kind from a table); with none it only writes a log line.
// Every pulse asked while on is recorded, so tests can read what the game asked for; while off
// nothing is recorded and nothing happens.
class Haptics final : public System {
 public:
  // Rumble of one kind: motor strengths 0..1 and how long.
  struct Pattern {
    HapticKind kind;
    float lowMotor;   // the heavy, low-frequency motor
    float highMotor;  // the light, high-frequency motor
    uint32_t milliseconds;
  };
  struct Request {
    HapticKind kind;
    bool rumbled;  // a controller took it
  };

  // `useControllers` false (headless) never touches SDL: pulses are only logged and recorded.
  explicit Haptics(bool useControllers = true);
  ~Haptics() override;
  Haptics(const Haptics&) = delete;
  Haptics& operator=(const Haptics&) = delete;

  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool enabled() const { return enabled_; }

  // One pulse of `kind`; nothing while switched off.
  void Pulse(HapticKind kind);

  const std::vector<Request>& requests() const { return requests_; }
  void ClearRequests() { requests_.clear(); }

  static const Pattern& PatternFor(HapticKind kind);
  static std::span<const Pattern> Patterns();

  void Quit(World& world) override;

 private:
  _SDL_GameController* Controller();
  void CloseController();

  bool useControllers_;
  bool sdlReady_ = false;
  bool enabled_ = true;
  _SDL_GameController* controller_ = nullptr;
  std::vector<Request> requests_;
};

}  // namespace engine
