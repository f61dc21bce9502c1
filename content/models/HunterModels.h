#pragma once

#include <memory>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace content {

// The two hunters of the course, made of unit primitives: a javelin hunter in a leaf-green
// tunic with a feathered band, and a sword hunter in a red tunic with a horned helmet and an
// axe. Each faces +z with its feet at local y = 0 (the course turns it to face the oncoming
// racers) and is built as a ragdoll:
//   root      tag "Hunter", a trigger box the racers run into, the Animator, ActiveRD and the
//             hunter component (its `_Hunting` set by the caller)
//   child 0   "Hips", the body renderer (the hunter's `sm`) and the ragdoll's hips; its limbs
//             "Head", "ArmL", "ArmR" (javelin hunter: the javelin in hand, `initPos`), "LegL",
//             "LegR" hang on it, each with a Rigidbody, a collider and a CharacterJoint
//   child 1   sword hunter only: "Armature", whose child path 2, 0, 0, 2, 0, 0, 0, 0 leads from
//             the swinging shoulder down to the axe blade (a trigger tagged "Axe")
// The javelin hunter's animator throws while "Hunting" is set, firing "Javelin" at the release
// and "SetInitPosActive" once the next javelin is in hand; the sword hunter's swings while
// "Attack" is set. Both stand still otherwise (no pose is written, so a hunter far from its
// racer costs next to nothing) and stand up again on the trigger "IsStanding".
class HunterModels {
 public:
  // The limbs' collision layer. A felled body lies on the course and props, but the racers run
  // through it: one that a racer kept shoving ahead could end wedged against a branch, between
  // the branch and the giant that has to touch it to break it, and stop that racer for good.
  static constexpr std::string_view kRagdollLayer = "Ragdoll";

  static constexpr float kThrowSeconds = 1.4f;
  static constexpr float kReleaseTime = 0.5f;  // seconds into the throw
  static constexpr float kReloadTime = 1.0f;
  static constexpr float kSwingSeconds = 0.5f;

  // `hunting` is the racer index (0 player, 1 and 2 the rivals).
  static engine::GameObject& JavelinHunter(engine::World& world, engine::Transform* parent, int hunting);
  static engine::GameObject& SwordHunter(engine::World& world, engine::Transform* parent, int hunting);
  // The thrown javelin: tag "Javelin", a kinematic body and a solid box along its local y (tip
  // at +y) that stands up from the shaft along local z (world up once thrown).
  static engine::Template JavelinTemplate();
};

}  // namespace content
