#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "engine/core/GameObject.h"
#include "racers/Animals.h"
#include "racers/RacerMeasures.h"
#include "racers/RacerTags.h"

namespace engine {
class AnimatorController;
class Transform;
class World;
}  // namespace engine

namespace content {

// The fifteen animal models of a racer, made of unit primitives.
//
// A model faces +z with its feet at local y = 0 and stands about 0.5 to 2 m tall (before the
// form's scale); its colours are the form's body and accent colours. Its root is named after
// the animal and carries an Animator with the booleans kParameters, whose states pose the joints
// procedurally (run, swim, swing, climb, dive, hide in the shell, slide, fall over dead). The
// joints hang under a child "Rig" (see AnimalPoses), one object each with its MeshRenderer; the
// first renderer found under the model is Body's, the main one. Material slot 0 (and, for the
// Monkey, slot 1: face and hands) is shared by every model of that animal. Particular shapes:
//   Snake:  the root carries a solid CapsuleCollider (along z, inside a racer's capsule) that
//           the surface rules disable and enable; its child 0 is the "Rig", with the Animator
//           that poses it (the death pose's animator).
//   Spider: child 0 is the "Rig", with the Animator that poses it (the death pose's animator).
//   Duck:   children 0 to 5 are six ducks in a row along z, each with its own Animator
//           ("Swimming" paddles) and rig; "Dead" on the root's animator reaches all six.
// The root's own animator poses the rest. Racers' tweens move and turn the root; the poses move
// only the objects below it, so the two never fight.
class AnimalModels {
 public:
  static constexpr std::array<std::string_view, 8> kParameters = {
      racer_anim::kIdle, racer_anim::kRunning, racer_anim::kSwimming, racer_anim::kSwing,
      racer_anim::kDead, racer_anim::kHide,    racer_anim::kClimbing, racer_anim::kDive};
  static constexpr int kDuckCount = racer_measures::kDuckCount;

  // A new model under `parent` (or at the root), active, at the parent's origin.
  static engine::GameObject& Build(engine::World& world, Animals animal, engine::Transform* parent = nullptr);

  // The material slot of the parts that are not the coat in a paintable model.
  static constexpr int kAccentSlot = 2;
  // Gives the joints of `model` (one Build made) copies of their parts in which the coat is white
  // and the other parts of slot 0 use kAccentSlot: a picture on the renderers' slot 0 then paints
  // the coat in its own colours and leaves eyes, beaks and horns as they are.
  static void MakePaintable(engine::World& world, Animals animal, engine::GameObject& model);

  // A controller for a racer's own animator: one boolean "Idle" (true at first), which it
  // hands every frame to the animators of the models under that racer, so they stand still
  // before the start and run after it.
  static std::shared_ptr<const engine::AnimatorController> RacerController(engine::World& world);
};

}  // namespace content
