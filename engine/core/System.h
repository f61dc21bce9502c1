#pragma once

namespace engine {

class World;

// An engine service that takes part in the frame (physics, tweens, animators, input, drawing,
// the prefs store…). Systems are owned by the world and outlive scene loads. Each phase is one
// virtual call; the world's Frame() is the one place that orders them.
class System {
 public:
  virtual ~System() = default;

  // The step and frame phases. These base versions do nothing but note that the kind leaves the
  // phase empty, and the world then leaves the system out of it: an override must not call them.
  virtual void Input(World& /*world*/) { Skip(kInput); }
  // The simulation part of one physics step, after the components' step hooks.
  virtual void Simulate(World& /*world*/, float /*step*/) { Skip(kSimulate); }
  // Contact hooks of the step just simulated.
  virtual void DeliverContacts(World& /*world*/) { Skip(kDeliverContacts); }
  virtual void AdvanceTweens(World& /*world*/) { Skip(kAdvanceTweens); }
  virtual void AdvanceAnimators(World& /*world*/) { Skip(kAdvanceAnimators); }
  virtual void Draw(World& /*world*/) { Skip(kDraw); }
  // After the destructions of the frame, before any scene load.
  virtual void EndFrame(World& /*world*/) { Skip(kEndFrame); }
  // Before the objects of the old scene are destroyed, and after the new one is built.
  virtual void SceneUnloading(World& /*world*/) {}
  virtual void SceneLoaded(World& /*world*/) {}
  virtual void Quit(World& /*world*/) {}

 private:
  friend class World;
  enum Phase : unsigned { kInput, kSimulate, kDeliverContacts, kAdvanceTweens, kAdvanceAnimators, kDraw, kEndFrame };
  static constexpr unsigned kPhaseCount = kEndFrame + 1;

  void Skip(Phase phase) { emptyPhases_ |= 1u << phase; }

  unsigned emptyPhases_ = 0;  // phases this kind leaves to the base
};

}  // namespace engine
