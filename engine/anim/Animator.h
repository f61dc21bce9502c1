#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorParameter.h"
#include "engine/core/Component.h"

namespace engine {

enum class AnimatorUpdateMode : uint8_t { Scaled, Unscaled };
// While an animator's object was not seen in the last frame drawn (the animators' system decides
// what was seen), CullUpdateTransforms keeps its states, transitions and events going but leaves
// the pose alone (the clip's sampler is not called), and CullCompletely stops it. Both are for
// looks only: never for a sampler or events the game relies on, and CullCompletely not for
// states it reads either.
enum class AnimatorCullingMode : uint8_t { AlwaysAnimate, CullUpdateTransforms, CullCompletely };

// Plays an AnimatorController on its object. Each frame (in the animators phase, while enabled
// and active) it takes at most one transition, advances the current state's clip, fires the
// clip's events that the play head passed (each once per pass, in time order, to every
// AnimationEventReceiver on this object) and applies the clip's sampler. Parameters are the
// controller's; naming one it does not have, or using it as the wrong type, logs a warning and
// changes nothing. Disabling keeps the state and parameters; Rebind() resets them.
class Animator : public Component {
 public:
  explicit Animator(std::shared_ptr<const AnimatorController> controller = nullptr);

  // Replaces the controller and rebinds.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  // Set until a transition testing it is taken, or until reset.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool HasParameter(std::string_view name) const;

  // Jumps to a state, at a normalized time of its clip.
  void Play(std::string_view state, float normalizedTime = 0.0f);
  // Back to the default state at its start, with every parameter at its initial value.
  void Rebind();
  // One step of `seconds` (already scaled as the update mode asks); the system calls it. Without
  // `pose` the clip's sampler is left out.
  void Advance(float seconds, bool pose = true);

  // Empty when there is no controller or it has no states.
  const std::string& currentStateName() const;
  bool IsInState(std::string_view state) const;
  // Lengths played in the current state, over all passes (1.5 = halfway through the second).
  float normalizedTime() const;
  // Length in seconds of the controller's clip of that name; 0 with a warning when none.
  float GetClipLength(std::string_view clip) const;

  AnimatorUpdateMode updateMode() const { return updateMode_; }
  void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
  // Rate of play for every state (1 = real time). Negative rates are taken as 0.
  AnimatorCullingMode cullingMode() const { return cullingMode_; }
  void SetCullingMode(AnimatorCullingMode mode) { cullingMode_ = mode; }
  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed > 0.0f ? speed : 0.0f; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  // The index of `name` if it is a parameter of `type`; else logs "Animator.<op>: …" and gives -1.
  int Resolve(std::string_view op, std::string_view name, AnimatorParameterType type) const;
  void Enter(int state, double seconds);
  template <class V>
  void Store(V& slot, V value);
  bool TryTransitions();
  bool Holds(const AnimatorCondition& condition) const;
  void FireEvents(const AnimationClip& clip, double from, double to);

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<AnimatorValue> values_;  // parallel to the controller's parameters
  int state_ = -1;
  double time_ = 0.0;     // seconds played in the current state
  bool fresh_ = true;     // entered and not yet advanced: events at the entry time are still due
  uint64_t entries_ = 0;  // grows on every state entry; event dispatch stops when it changes
  AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Scaled;
  float speed_ = 1.0f;
  AnimatorCullingMode cullingMode_ = AnimatorCullingMode::AlwaysAnimate;
  // The last try took no transition, none of those tried has an exit time, and neither the
  // state, a parameter nor the controller (at settledRevision_) has changed since: trying again
  // would take none either.
  bool settled_ = false;
  uint64_t settledRevision_ = 0;
};

}  // namespace engine
