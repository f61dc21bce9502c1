#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/System.h"
#include "engine/tween/TweenState.h"

namespace engine {

class GameObject;

// Runs every tween of a world in its tween phase. Tweens go on while their target is inactive
// and stop when they end, are cancelled, or their target is destroyed. Callbacks may start and
// cancel tweens: tweens made during the pass wait for the next one, cancelled ones are only
// marked and are removed after it.
class TweenManager final : public System {
 public:
  TweenManager() = default;

  // Takes a filled state, gives it an id and queues it; it starts in the next tween phase.
  TweenId Add(TweenState state);
  // A live tween (running, delayed or just queued); nullptr when it ended or was cancelled.
  TweenState* Find(TweenId id);

  // Stops the tween where it is; no completion callback. Unknown ids are ignored.
  void Cancel(TweenId id);
  // Stops every tween whose target is `target`.
  void CancelAll(const GameObject& target);
  void CancelAll();
  bool IsTweening(const GameObject& target) const;
  bool IsRunning(TweenId id) const;
  // Live tweens, queued ones included.
  size_t count() const;

  // One pass: `scaled` for tweens on scaled time, `unscaled` for those that ignore it.
  void Advance(float scaled, float unscaled);
  void AdvanceTweens(World& world) override;

 private:
  template <class Self>
  static auto FindIn(Self& self, TweenId id) -> decltype(&self.tweens_.front());
  void Step(TweenState& s, float dt);
  // The delay of a tween not yet started runs down by `dt`; once over it starts, `dt` becomes the
  // part of the frame after it, and true is returned unless the start callback ended it.
  bool StartIfDue(TweenState& s, float& dt);
  static void Begin(TweenState& s);
  // The elapsed time reached the end of the pass (or the duration is 0): true when the last pass
  // is over, with the direction it ended in; else on to the next pass.
  static bool EndPasses(TweenState& s, bool& endReversed);
  static void Notify(const TweenState& s, const glm::vec4& v, float weight, bool finished);
  // Sets the target's driven values to `v`, the tween's value now.
  static void Apply(TweenState& s, GameObject& go, const glm::vec4& v);
  // Marks the tween ended; it is removed after the pass.
  void Kill(TweenState& s) {
    s.dead = true;
    swept_ = true;
  }
  void Compact();

  std::vector<TweenState> tweens_;   // id order
  std::vector<TweenState> pending_;  // made during a pass; ids above all of tweens_
  TweenId nextId_ = 1;
  bool advancing_ = false;
  bool swept_ = false;  // a tween was marked ended since the last compaction
};

}  // namespace engine
