/*
 * Turns a requested kind of pulse into a rumble on an SDL game controller, using a fixed table of
 * motor strengths and lengths. The constructor starts SDL's controller support; if that is off or
 * fails, pulses still run but end as log lines. The controller is opened lazily at a pulse and
 * kept until it is unplugged, Quit runs or the object is destroyed.
 */
#include "engine/platform/Haptics.h"

#include <SDL.h>

#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

// A tick for selections, a firm double-motor buzz for success, a long heavy one for failure.
constexpr Haptics::Pattern kPatterns[] = {
    {HapticKind::Selection, 0.0f, 0.30f, 20},
    {HapticKind::Success, 0.40f, 0.70f, 150},
    {HapticKind::Failure, 0.80f, 0.40f, 300},
    {HapticKind::MediumImpact, 0.50f, 0.50f, 60},
};

// Maps 0..1 onto SDL's 16-bit motor range, to the nearest step: 0.5 gives 32768 and 1 gives 65535.
// Strengths outside 0..1 would not fit the type.
Uint16 MotorLevel(float strength) { return static_cast<Uint16>(std::lround(strength * 0xFFFF)); }

}  // namespace

const char* HapticKindName(HapticKind kind) {
  switch (kind) {
    case HapticKind::Selection: return "Selection";
    case HapticKind::Success: return "Success";
    case HapticKind::Failure: return "Failure";
    case HapticKind::MediumImpact: return "MediumImpact";
  }
  return "?";
}

Haptics::Haptics(bool useControllers) : useControllers_(useControllers) {
  if (!useControllers_) return;
  sdlReady_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!sdlReady_) Log::Info(std::string("haptics: no game controller support (") + SDL_GetError() + ")");
}

Haptics::~Haptics() {
  CloseController();
  // Only a successful start is undone, and only after the controller is closed.
  if (sdlReady_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

const Haptics::Pattern& Haptics::PatternFor(HapticKind kind) {
  for (const auto& p : kPatterns)
    if (p.kind == kind) return p;
  return kPatterns[0];
}

std::span<const Haptics::Pattern> Haptics::Patterns() { return kPatterns; }

void Haptics::CloseController() {
  if (controller_) SDL_GameControllerClose(controller_);
  controller_ = nullptr;
}

_SDL_GameController* Haptics::Controller() {
  if (!sdlReady_) return nullptr;
  // An unplugged controller fails this test, so its handle is closed and the scan below looks for
  // another.
  if (controller_ && SDL_GameControllerGetAttached(controller_)) return controller_;
  CloseController();
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    controller_ = SDL_GameControllerOpen(i);
    if (controller_) break;
  }
  return controller_;
}

void Haptics::Pulse(HapticKind kind) {
  if (!enabled_) return;
  const Pattern& p = PatternFor(kind);
  SDL_GameController* pad = Controller();
  const bool rumbled =
      pad && SDL_GameControllerRumble(pad, MotorLevel(p.lowMotor), MotorLevel(p.highMotor), p.milliseconds) == 0;
  requests_.push_back(Request{kind, rumbled});
  if (!rumbled) Log::Info(std::string("haptic pulse: ") + HapticKindName(kind));
}

void Haptics::Quit(World& /*world*/) { CloseController(); }

}  // namespace engine
