#pragma once

#include <type_traits>

namespace engine {

class World;

// An engine service that takes part in the frame (physics, tweens, animators, input, drawing,
// the prefs store…). Systems are owned by the world and outlive scene loads. Each phase is one
// virtual call; the world's Frame() is the one place that orders them.
class System {
 public:
  virtual ~System() = default;

  // The step and frame phases. A system takes part in each phase its kind overrides, read from
  // its type when it is added (so what a body does, calling the base included, never takes it
  // out); the others never call it.
  virtual void Input(World& /*world*/) {}
  // The simulation part of one physics step, after the components' step hooks.
  virtual void Simulate(World& /*world*/, float /*step*/) {}
  // Contact hooks of the step just simulated.
  virtual void DeliverContacts(World& /*world*/) {}
  virtual void AdvanceTweens(World& /*world*/) {}
  virtual void AdvanceAnimators(World& /*world*/) {}
  virtual void Draw(World& /*world*/) {}
  // After the destructions of the frame, before any scene load.
  virtual void EndFrame(World& /*world*/) {}
  // Before the objects of the old scene are destroyed, and after the new one is built.
  virtual void SceneUnloading(World& /*world*/) {}
  virtual void SceneLoaded(World& /*world*/) {}
  virtual void Quit(World& /*world*/) {}

 private:
  friend class World;
  enum Phase : unsigned { kInput, kSimulate, kDeliverContacts, kAdvanceTweens, kAdvanceAnimators, kDraw, kEndFrame };
  static constexpr unsigned kPhaseCount = kEndFrame + 1;

  // The phases kind T overrides, as a mask of 1 << Phase. Lookup from T finds the base's phase
  // only when no class between declares one; a phase T cannot name here was redeclared
  // non-public, so overridden.
  template <class T>
  static constexpr unsigned PhasesOf();
};

template <class T>
constexpr unsigned System::PhasesOf() {
  using Phase1 = void (System::*)(World&);
  using Step = void (System::*)(World&, float);
  unsigned phases = 0;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::Input), Phase1>; }) phases |= 1u << kInput;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::Simulate), Step>; }) phases |= 1u << kSimulate;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::DeliverContacts), Phase1>; })
    phases |= 1u << kDeliverContacts;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::AdvanceTweens), Phase1>; })
    phases |= 1u << kAdvanceTweens;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::AdvanceAnimators), Phase1>; })
    phases |= 1u << kAdvanceAnimators;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::Draw), Phase1>; }) phases |= 1u << kDraw;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::EndFrame), Phase1>; }) phases |= 1u << kEndFrame;
  return phases;
}

}  // namespace engine
