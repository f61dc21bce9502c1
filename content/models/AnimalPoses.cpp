/*
 * Computes procedural animal poses from a rig, a state and a time, with no stored keyframes.
 * Compute starts from a rest Frame and lets one state function, usually branching on the rig's
 * gait, write offsets and angles into it; WholePose, JointAt and WaveAt turn that Frame into local
 * placements. Pose returns these as data, while Apply writes them straight to the objects, so the
 * two must keep using the same helpers to agree. Nothing is remembered between calls.
 */
#include "content/models/AnimalPoses.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"

namespace content {

namespace {

using glm::vec3;

// A joint's departure from its rest placement; the defaults leave it at rest.
struct Joint {
  vec3 offset{0.0f};
  vec3 euler{0.0f};  // degrees
  vec3 scale{1.0f};
};

// State functions write only what they move and rely on these defaults for the rest. They may set
// a joint the rig lacks, because only the Body and the bones in rig.limbs are read out.
struct Frame {
  std::array<Joint, kBoneCount> joints;
  glm::mat4 whole{1.0f};  // the model as a whole (falling over, sliding on the belly)
  bool turned = false;    // whole was set (else it is the identity)
  float wave = 0.0f;      // sideways sway of wave pieces, metres
  float wavePhase = 0.0f;
};

// Indexed by the AnimalState value, so the rows must stay in the enum's order.
constexpr std::array<AnimalClipInfo, kAnimalStateCount> kClips = {{
    {"Idle", 2.0f, true},
    {"Run", 0.5f, true},
    {"Slide", 1.0f, true},
    {"Swim", 0.8f, true},
    {"Swing", 1.0f, true},
    {"Climb", 0.6f, true},
    {"Dive", 0.15f, false},
    {"Hide", 0.25f, false},
    {"Dead", 0.6f, false},
}};

Joint& J(Frame& f, Bone bone) { return f.joints[static_cast<size_t>(bone)]; }

// Eases in and out with zero slope at both ends: 0.25 gives 0.156, 0.5 gives 0.5. The clamp holds
// the final pose once t passes 1.
float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

glm::mat4 Turn(const vec3& euler) { return glm::mat4_cast(engine::EulerToQuat(euler)); }

// `s` is already a sine, so it is 0 at t = 0 and the joints sit at rest there; the skeleton's rest
// pose depends on this.
void Idle(const Rig& rig, Frame& f, float s) {
  J(f, Bone::Body).offset.y = 0.012f * s;
  J(f, Bone::Head).euler.y = 10.0f * s;
  J(f, Bone::Tail).euler.y = 12.0f * s;
  J(f, Bone::WingL).euler.z = 6.0f * s;
  J(f, Bone::WingR).euler.z = -6.0f * s;
  // With the phase left at 0 the body sways in place: no bend travels along it, and a piece at z =
  // 0 stays still.
  if (rig.gait == Gait::Slither) {
    f.wave = 0.03f * s;
  }
  if (rig.gait == Gait::Waddler) J(f, Bone::Body).euler.z = 3.0f * s;
}

void Run(const Rig& rig, Frame& f, float w) {
  const float s = std::sin(w);
  // Runs at twice the stride's rate: 1 when the legs pass each other (s = 0) and 0 when they are
  // furthest apart, so the body rises once per step.
  const float bob = 0.5f + 0.5f * std::cos(2.0f * w);
  switch (rig.gait) {
    case Gait::Quadruped:
    case Gait::Shell: {
      // Diagonal legs share a sign and so move together, as in a trot.
      const float swing = rig.gait == Gait::Shell ? 25.0f : 35.0f;
      J(f, Bone::LegFL).euler.x = swing * s;
      J(f, Bone::LegBR).euler.x = swing * s;
      J(f, Bone::LegFR).euler.x = -swing * s;
      J(f, Bone::LegBL).euler.x = -swing * s;
      J(f, Bone::Body).offset.y = (rig.gait == Gait::Shell ? 0.01f : 0.04f) * bob;
      J(f, Bone::Head).euler.x = 5.0f * std::sin(2.0f * w);
      J(f, Bone::Tail).euler = {10.0f * std::cos(w), 25.0f * s, 0.0f};
      break;
    }
    case Gait::Biped:
      J(f, Bone::LegBL).euler.x = 35.0f * s;
      J(f, Bone::LegBR).euler.x = -35.0f * s;
      J(f, Bone::ArmL).euler.x = -35.0f * s;
      J(f, Bone::ArmR).euler.x = 35.0f * s;
      J(f, Bone::Body).offset.y = 0.04f * bob;
      J(f, Bone::Head).euler.x = 3.0f * std::sin(2.0f * w);
      J(f, Bone::Tail).euler.y = 20.0f * s;
      break;
    case Gait::Flyer:
      J(f, Bone::WingL).euler.z = 45.0f * s;
      J(f, Bone::WingR).euler.z = -45.0f * s;
      J(f, Bone::Body).offset.y = 0.05f * std::cos(w);
      J(f, Bone::LegBL).euler.x = 30.0f;
      J(f, Bone::LegBR).euler.x = 30.0f;
      J(f, Bone::Tail).euler.x = 8.0f * s;
      break;
    case Gait::Swimmer:
      J(f, Bone::Tail).euler.y = 25.0f * s;
      J(f, Bone::Body).euler.y = -6.0f * s;
      J(f, Bone::Head).euler.y = 5.0f * s;
      J(f, Bone::WingL).euler.z = 10.0f * s;
      J(f, Bone::WingR).euler.z = -10.0f * s;
      break;
    case Gait::Slither:
      // The amplitude is constant and the phase advances, so the bend travels along the body
      // instead of swaying in place.
      f.wave = 0.09f;
      f.wavePhase = w;
      J(f, Bone::Head).euler.y = 8.0f * s;
      break;
    case Gait::Crawler: {
      // Each diagonal pair lifts during only one half of the cycle. At s = 0.5 the FL leg yaws 9
      // and rolls -4 degrees, while FR yaws -9 with no roll.
      const float up = std::max(0.0f, s), down = std::max(0.0f, -s);
      J(f, Bone::LegFL).euler = {0.0f, 18.0f * s, -8.0f * up};
      J(f, Bone::LegBR).euler = {0.0f, 18.0f * s, 8.0f * up};
      J(f, Bone::LegFR).euler = {0.0f, -18.0f * s, 8.0f * down};
      J(f, Bone::LegBL).euler = {0.0f, -18.0f * s, -8.0f * down};
      J(f, Bone::Body).offset.y = 0.02f * std::sin(2.0f * w);
      break;
    }
    case Gait::Waddler: {
      // Stays between 0 and 15 degrees, so the flippers open to one side of rest and never cross
      // it. Arms and wings both get it, whichever the rig has.
      const float flap = 15.0f * (0.5f + 0.5f * s);
      J(f, Bone::Body).euler.z = 8.0f * s;
      J(f, Bone::LegBL).euler.x = 30.0f * s;
      J(f, Bone::LegBR).euler.x = -30.0f * s;
      J(f, Bone::ArmL).euler.z = -flap;
      J(f, Bone::ArmR).euler.z = flap;
      J(f, Bone::WingL).euler.z = -flap;
      J(f, Bone::WingR).euler.z = flap;
      J(f, Bone::Head).euler.y = 6.0f * s;
      break;
    }
  }
}

void Swim(const Rig& rig, Frame& f, float w) {
  const float s = std::sin(w);
  const float fast = std::sin(2.0f * w);
  switch (rig.gait) {
    case Gait::Biped:
      // The arms alternate between -30 and -150 degrees, half a cycle apart.
      J(f, Bone::ArmL).euler.x = -90.0f + 60.0f * s;
      J(f, Bone::ArmR).euler.x = -90.0f - 60.0f * s;
      J(f, Bone::LegBL).euler.x = 20.0f * fast;
      J(f, Bone::LegBR).euler.x = -20.0f * fast;
      J(f, Bone::Body).euler.x = 20.0f;
      break;
    case Gait::Waddler:
      J(f, Bone::Body).offset.y = 0.03f * s;
      J(f, Bone::ArmL).euler.x = 50.0f * s;
      J(f, Bone::ArmR).euler.x = 50.0f * s;
      J(f, Bone::WingL).euler.z = -10.0f * (0.5f + 0.5f * s);
      J(f, Bone::WingR).euler.z = 10.0f * (0.5f + 0.5f * s);
      J(f, Bone::LegBL).euler.x = 30.0f * fast;
      J(f, Bone::LegBR).euler.x = -30.0f * fast;
      break;
    case Gait::Slither:
      f.wave = 0.12f;
      f.wavePhase = w;
      break;
    case Gait::Quadruped:
    case Gait::Shell:
      J(f, Bone::LegFL).euler.x = 25.0f * fast;
      J(f, Bone::LegBR).euler.x = 25.0f * fast;
      J(f, Bone::LegFR).euler.x = -25.0f * fast;
      J(f, Bone::LegBL).euler.x = -25.0f * fast;
      J(f, Bone::Body).euler.x = -6.0f;
      J(f, Bone::Body).offset.y = 0.03f * s;
      break;
    // Flyers, swimmers and crawlers have no stroke of their own here and keep their running
    // motion.
    default: Run(rig, f, w);
  }
}

// Shared by Swing and Climb, which differ only in these angles: Swing moves the arms between -190
// and -140 degrees, Climb between -190 and -130. Gaits other than Biped run instead.
void Hang(const Rig& rig, Frame& f, float w, float armAngle, float armSwing, float legSwing) {
  if (rig.gait != Gait::Biped) return Run(rig, f, w);
  const float s = std::sin(w);
  J(f, Bone::ArmL).euler.x = armAngle + armSwing * s;
  J(f, Bone::ArmR).euler.x = armAngle - armSwing * s;
  J(f, Bone::LegBL).euler.x = legSwing * s;
  J(f, Bone::LegBR).euler.x = -legSwing * s;
}

void Slide(const Rig& rig, Frame& f, float w) {
  if (rig.gait != Gait::Waddler) return Run(rig, f, w);
  // The rotation applies first and the lift second, so the 0.3 is straight up and not along the
  // tilted body.
  f.whole = glm::translate(glm::mat4(1.0f), vec3(0.0f, 0.3f, 0.0f)) * Turn({80.0f, 0.0f, 0.0f});
  f.turned = true;
  J(f, Bone::Body).euler.z = 4.0f * std::sin(w);
  J(f, Bone::ArmL).euler.z = -60.0f;
  J(f, Bone::ArmR).euler.z = 60.0f;
  J(f, Bone::LegBL).euler.x = -60.0f;
  J(f, Bone::LegBR).euler.x = -60.0f;
}

void Dive(const Rig& rig, Frame& f, float t) {
  if (rig.gait != Gait::Swimmer) return Run(rig, f, 2.0f * glm::pi<float>() * t);
  const float e = Smooth(t);
  const vec3 pivot = rig.pivot[static_cast<size_t>(Bone::Body)];
  // Shifting the pivot to the origin and back makes the model tip about its body, reaching -30
  // degrees at t = 1, instead of swinging about its feet.
  f.whole =
      glm::translate(glm::mat4(1.0f), pivot) * Turn({-30.0f * e, 0.0f, 0.0f}) * glm::translate(glm::mat4(1.0f), -pivot);
  f.turned = true;
  J(f, Bone::Tail).euler.x = 20.0f * e;
}

void Hide(Frame& f, float t) {
  // Shrinks the limbs to 5% and not to 0, so their scale never becomes degenerate; halfway, k is
  // 0.525. The Body and the wave pieces keep their size.
  const float k = 1.0f - 0.95f * Smooth(t);
  for (Bone bone : {Bone::Head, Bone::LegFL, Bone::LegFR, Bone::LegBL, Bone::LegBR, Bone::ArmL, Bone::ArmR, Bone::Tail,
                    Bone::WingL, Bone::WingR})
    J(f, bone).scale = vec3(k);
}

void Dead(const Rig& rig, Frame& f, float t) {
  const float e = Smooth(t);
  const bool onBack =
      rig.gait == Gait::Swimmer || rig.gait == Gait::Crawler || rig.gait == Gait::Shell || rig.gait == Gait::Slither;
  const float angle = onBack ? 180.0f : 90.0f;
  // The roll is about the origin at the feet, which would put the model below ground. Upside down,
  // its top ends at -height, and on its side the lower flank ends at -halfWidth; raising by that
  // amount brings it back to 0.
  const float lift = onBack ? rig.height : rig.halfWidth;
  f.whole = glm::translate(glm::mat4(1.0f), vec3(0.0f, lift * e, 0.0f)) * Turn({0.0f, 0.0f, angle * e});
  f.turned = true;
  const float spread = (rig.gait == Gait::Crawler ? 40.0f : 15.0f) * e;
  J(f, Bone::LegFR).euler.z = spread;
  J(f, Bone::LegBR).euler.z = spread;
  J(f, Bone::LegFL).euler.z = -spread;
  J(f, Bone::LegBL).euler.z = -spread;
  J(f, Bone::ArmR).euler.z = spread;
  J(f, Bone::ArmL).euler.z = -spread;
}

Frame Compute(const Rig& rig, AnimalState state, float t) {
  Frame f;
  // One cycle per unit of t: t = 0.25 gives a sine of 1. The one-shot states Dive, Hide and Dead
  // take t itself.
  const float w = 2.0f * glm::pi<float>() * t;
  switch (state) {
    case AnimalState::Idle: Idle(rig, f, std::sin(w)); break;
    case AnimalState::Run: Run(rig, f, w); break;
    case AnimalState::Slide: Slide(rig, f, w); break;
    case AnimalState::Swim: Swim(rig, f, w); break;
    case AnimalState::Swing: Hang(rig, f, w, -165.0f, 25.0f, 20.0f); break;
    case AnimalState::Climb: Hang(rig, f, w, -160.0f, 30.0f, 30.0f); break;
    case AnimalState::Dive: Dive(rig, f, t); break;
    case AnimalState::Hide: Hide(f, t); break;
    case AnimalState::Dead: Dead(rig, f, t); break;
  }
  return f;
}

// The whole model's pose; the identity as glm::quat_cast gives it (1, +0, +0, +0) when unset.
JointPose WholePose(const Frame& f) {
  JointPose pose;
  if (!f.turned) return pose;
  pose.position = glm::vec3(f.whole[3]);
  // Reading the rotation from the upper 3x3 holds only while `whole` is built from turns and
  // translations; a scale in it would spoil the quaternion.
  pose.rotation = glm::quat_cast(glm::mat3(f.whole));
  return pose;
}

// A joint's pose about `origin`. Most joints keep still in a state: all-(+0) angles are the
// identity, as EulerToQuat gives it, without the call.
JointPose JointAt(const Frame& f, Bone bone, const vec3& origin) {
  const Joint& j = f.joints[static_cast<size_t>(bone)];
  JointPose pose{origin + j.offset, {1.0f, 0.0f, 0.0f, 0.0f}, j.scale};
  // Tests bits instead of comparing with 0, because -0.0 equals 0 but must still go through
  // EulerToQuat to give the same result. Such values do occur: -35 * s is -0.0 when s is 0.
  if (std::bit_cast<uint32_t>(j.euler.x) | std::bit_cast<uint32_t>(j.euler.y) | std::bit_cast<uint32_t>(j.euler.z))
    pose.rotation = engine::EulerToQuat(j.euler);
  return pose;
}

// Wave piece i's position within Body.
vec3 WaveAt(const Rig& rig, const Frame& f, size_t i, const vec3& bodyPivot) {
  const vec3 at = rig.pieces[static_cast<size_t>(rig.wavePieces[i])].at;
  // The sway runs along x, and its crest moves towards +z as the phase grows. With phase π/2, a
  // piece at z = 0 is displaced by the full amplitude and one at z = 0.35 hardly at all.
  return at - bodyPivot + vec3(f.wave * std::sin(f.wavePhase - 4.5f * at.z), 0.0f, 0.0f);
}

void Place(engine::Transform& object, const JointPose& p) {
  object.SetLocalPosition(p.position);
  object.SetLocalRotation(p.rotation);
  object.SetLocalScale(p.scale);
}

}  // namespace

const AnimalClipInfo& AnimalPoses::Clip(AnimalState state) { return kClips[static_cast<size_t>(state)]; }

// Entries of out.limbs for bones outside rig.limbs are left as the caller had them, so read only
// the rig's own bones.
void AnimalPoses::Pose(const Rig& rig, AnimalState state, float t, RigPose& out) {
  const Frame f = Compute(rig, state, t);
  out.whole = WholePose(f);
  const vec3 bodyPivot = rig.pivot[static_cast<size_t>(Bone::Body)];
  out.body = JointAt(f, Bone::Body, bodyPivot);
  for (Bone bone : rig.limbs)
    out.limbs[static_cast<size_t>(bone)] = JointAt(f, bone, rig.pivot[static_cast<size_t>(bone)] - bodyPivot);
  out.wave.resize(rig.wavePieces.size());
  for (size_t i = 0; i < rig.wavePieces.size(); ++i) out.wave[i] = WaveAt(rig, f, i, bodyPivot);
}

bool AnimalPoses::Apply(const Rig& rig, AnimalState state, float t, engine::Transform& rigObject) {
  if (rigObject.childCount() < 1) return false;
  engine::Transform& body = rigObject.GetChild(0);
  // Both child counts are checked before anything is placed, so a false return leaves the objects
  // untouched.
  if (body.childCount() < static_cast<int>(rig.limbs.size() + rig.wavePieces.size())) return false;
  // As Pose gives it, placed joint by joint: no RigPose in between.
  const Frame f = Compute(rig, state, t);
  Place(rigObject, WholePose(f));
  const vec3 bodyPivot = rig.pivot[static_cast<size_t>(Bone::Body)];
  Place(body, JointAt(f, Bone::Body, bodyPivot));
  const std::vector<engine::Transform*>& joints = body.children();
  // Children are matched by position, not name: limbs in rig.limbs order, then wave pieces. The
  // skeleton must be created in that same order.
  size_t child = 0;
  for (Bone bone : rig.limbs)
    Place(*joints[child++], JointAt(f, bone, rig.pivot[static_cast<size_t>(bone)] - bodyPivot));
  // Wave pieces only shift; their rotation and scale are never written here.
  for (size_t i = 0; i < rig.wavePieces.size(); ++i) joints[child++]->SetLocalPosition(WaveAt(rig, f, i, bodyPivot));
  return true;
}

}  // namespace content
