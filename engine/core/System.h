#pragma once

namespace engine {

class World;

// An engine service that takes part in the frame (physics, tweens, animators, input, drawing,
// the prefs store…). Systems are owned by the world and outlive scene loads. Each phase is one
// virtual call; the world's Frame() is the one place that orders them.
class System {
 public:
  virtual ~System() = default;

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
};

}  // namespace engine
