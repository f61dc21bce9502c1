/*
 * Authors the rest shape of each animal as a list of coloured, scaled primitives tied to joints,
 * and hands the finished rigs out as shared constant data. One function per animal fills a
 * RigBuilder with pivots and parts in model space and ends with Done, which derives the joint and
 * wave lists that a posed model's object layout depends on. A table of these functions, in Animals
 * order, lets AnimalRigs::Of build every rig on its first call and return references to them from
 * then on. The order in which parts are added is kept as the order of the pieces.
 */
#include "content/models/AnimalRigs.h"

#include <cmath>
#include <utility>

#include <glm/gtx/quaternion.hpp>

#include "engine/core/MathUtil.h"

namespace content {

namespace {

using glm::vec3;

// Adds parts and joints; "pairs" add the right part at +x and its mirror at −x.
class RigBuilder {
 public:
  // Both sizes are taken as given and are not measured from the parts, so a change to an animal's
  // proportions needs them adjusted by hand.
  explicit RigBuilder(Gait gait, float halfWidth, float height) {
    rig_.gait = gait;
    rig_.halfWidth = halfWidth;
    rig_.height = height;
  }

  // Positions are in model space, not relative to Body. A second call for the same joint
  // overwrites the first, and a joint that gets no call keeps its pivot at the origin.
  RigBuilder& Pivot(Bone bone, vec3 at) {
    rig_.pivot[static_cast<size_t>(bone)] = at;
    return *this;
  }
  // The left joint is named first, but the position is the right one's: {0.18, 0.62, 0.38} puts
  // the right pivot there and the left at x = -0.18. Swapping the two joints would cross the
  // sides.
  RigBuilder& PivotPair(Bone left, Bone right, vec3 rightAt) {
    Pivot(right, rightAt);
    return Pivot(left, {-rightAt.x, rightAt.y, rightAt.z});
  }
  // The turn is given as Euler angles in degrees, applied about the part's own centre, so `at`
  // stays the middle of the part however it is turned. The joint's pivot plays no part here; the
  // piece only records which joint it belongs to.
  RigBuilder& Add(Bone bone, Prim prim, vec3 at, vec3 size, Tint tint, vec3 euler = vec3(0.0f), int slot = 0) {
    rig_.pieces.push_back(RigPiece{bone, prim, at, size, engine::EulerToQuat(euler), tint, slot, false});
    return *this;
  }
  // Both sides may name the same joint, as ears and eyes do with Head; the parts are then mirrored
  // but move together. Only position and turn are mirrored, not the primitive itself, so the shape
  // has to be symmetric in x for the two sides to match.
  RigBuilder& Pair(Bone left, Bone right, Prim prim, vec3 rightAt, vec3 size, Tint tint, vec3 euler = vec3(0.0f),
                   int slot = 0) {
    Add(right, prim, rightAt, size, tint, euler, slot);
    // Mirroring in x keeps a turn about x and reverses those about y and z. A horn turned {0, 0,
    // -75} at x = 0.32 gets a twin turned {0, 0, 75} at x = -0.32.
    return Add(left, prim, {-rightAt.x, rightAt.y, rightAt.z}, size, tint, {euler.x, -euler.y, -euler.z}, slot);
  }
  // A box of `thickness` from `from` to `to` (legs that bend, antennae).
  RigBuilder& Limb(Bone bone, vec3 from, vec3 to, float thickness, Tint tint, int slot = 0) {
    // The two ends must differ: the length divides the direction below, and a zero length would
    // give no valid turn.
    const vec3 d = to - from;
    const float length = glm::length(d);
    // The box is long in its own y, so the turn is the shortest one from +y to the limb's
    // direction. glm::rotation expects unit vectors, hence the division. From {0.16, 0.45, 0.35}
    // to {0.5, 0.72, 0.53} the difference is {0.34, 0.27, 0.18} and the length 0.47.
    const glm::quat turn = glm::rotation(vec3(0.0f, 1.0f, 0.0f), d / length);
    rig_.pieces.push_back(
        RigPiece{bone, Prim::Box, (from + to) * 0.5f, {thickness, length, thickness}, turn, tint, slot, false});
    return *this;
  }
  // Mirrors the end points and lets Limb work out the left turn afresh, so no angles need their
  // signs changed as in Pair.
  RigBuilder& LimbPair(Bone left, Bone right, vec3 from, vec3 to, float thickness, Tint tint, int slot = 0) {
    Limb(right, from, to, thickness, tint, slot);
    return Limb(left, {-from.x, from.y, from.z}, {-to.x, to.y, to.z}, thickness, tint, slot);
  }
  // Wave parts are tied to Body but flagged, so Done keeps them out of the joint list and records
  // their indexes instead. Each one becomes an object of its own in the built model.
  RigBuilder& Wave(Prim prim, vec3 at, vec3 size, Tint tint) {
    rig_.pieces.push_back(RigPiece{Bone::Body, prim, at, size, glm::quat(1, 0, 0, 0), tint, 0, true});
    return *this;
  }
  // Two dark eyes at ±x.
  RigBuilder& Eyes(vec3 rightAt, float size) {
    // The eyes belong to Head, so they follow its turns about the head pivot.
    return Pair(Bone::Head, Bone::Head, Prim::Sphere, rightAt, vec3(size), Tint::Dark);
  }
  // Has to be the last call on a builder: it appends to the derived lists and then moves the rig
  // out, leaving the builder without usable contents.
  Rig Done() {
    // Starts at 1 because Body is not one of its own limbs. Looping over joints outside and pieces
    // inside gives Bone order whatever the order of adding: the spider's legs are added FR, BL,
    // BR, FL but listed FL, FR, BL, BR. The break lists a joint once, and a joint with a pivot but
    // no parts is left out.
    for (int b = 1; b < kBoneCount; ++b)
      for (const RigPiece& p : rig_.pieces)
        if (!p.wave && p.bone == static_cast<Bone>(b)) {
          rig_.limbs.push_back(p.bone);
          break;
        }
    // These are indexes into the pieces, so no piece may be inserted or reordered after this
    // point.
    for (size_t i = 0; i < rig_.pieces.size(); ++i)
      if (rig_.pieces[i].wave) rig_.wavePieces.push_back(static_cast<int>(i));
    // The explicit move is needed because a member, unlike a local variable, would otherwise be
    // copied on return.
    return std::move(rig_);
  }

 private:
  // The rig under construction; its derived lists stay empty until Done.
  Rig rig_;
};

constexpr Bone B = Bone::Body, H = Bone::Head, FL = Bone::LegFL, FR = Bone::LegFR, BL = Bone::LegBL, BR = Bone::LegBR,
               AL = Bone::ArmL, AR = Bone::ArmR, T = Bone::Tail, WL = Bone::WingL, WR = Bone::WingR;
constexpr Prim Bx = Prim::Box, Sp = Prim::Sphere, Cy = Prim::Cylinder, Co = Prim::Cone, Py = Prim::Pyramid;

// The leg pivots lie near the tops of the legs so that they swing from the hip: a leg centred at y
// = 0.34 and 0.6 long spans 0.04 to 0.64, with its pivot at 0.62. The paws, 0.1 high and centred
// at 0.05, rest exactly on y = 0.
Rig Leopard() {
  RigBuilder b(Gait::Quadruped, 0.3f, 1.2f);
  b.Pivot(B, {0, 0.75f, 0}).Pivot(H, {0, 0.95f, 0.55f}).Pivot(T, {0, 0.85f, -0.6f});
  b.PivotPair(FL, FR, {0.18f, 0.62f, 0.38f}).PivotPair(BL, BR, {0.18f, 0.62f, -0.4f});
  b.Add(B, Sp, {0, 0.75f, 0}, {0.55f, 0.48f, 1.25f}, Tint::Body);
  b.Add(B, Sp, {0, 0.68f, 0.05f}, {0.45f, 0.36f, 1.0f}, Tint::Light);
  b.Add(B, Sp, {0.17f, 0.86f, 0.22f}, {0.16f, 0.1f, 0.18f}, Tint::Accent);
  b.Add(B, Sp, {-0.15f, 0.9f, -0.05f}, {0.15f, 0.1f, 0.17f}, Tint::Accent);
  b.Add(B, Sp, {0.12f, 0.88f, -0.32f}, {0.14f, 0.1f, 0.16f}, Tint::Accent);
  b.Add(B, Sp, {-0.2f, 0.8f, 0.3f}, {0.12f, 0.1f, 0.14f}, Tint::Accent);
  b.Add(H, Sp, {0, 1.0f, 0.72f}, {0.42f, 0.38f, 0.42f}, Tint::Body);
  b.Add(H, Sp, {0, 0.93f, 0.9f}, {0.24f, 0.17f, 0.2f}, Tint::Light);
  b.Add(H, Sp, {0, 0.97f, 1.0f}, {0.08f, 0.06f, 0.05f}, Tint::Dark);
  b.Pair(H, H, Co, {0.14f, 1.2f, 0.68f}, {0.13f, 0.15f, 0.08f}, Tint::Body);
  b.Eyes({0.1f, 1.06f, 0.9f}, 0.07f);
  // A turn of -55 about x leans the cylinder's top backwards. Half its length, 0.375, carries the
  // upper end to about y = 1.17, z = -1.21, where the accent tip below is placed; moving or
  // turning one means moving the other.
  b.Add(T, Cy, {0, 0.95f, -0.9f}, {0.08f, 0.75f, 0.08f}, Tint::Body, {-55, 0, 0});
  b.Add(T, Sp, {0, 1.16f, -1.2f}, {0.1f, 0.12f, 0.1f}, Tint::Accent);
  // Walks the right legs only; Pair adds the left ones. The front or rear choice must agree in
  // both the z position and the left joint, or a part would swing about the wrong pivot.
  for (Bone leg : {FR, BR}) {
    const float z = leg == FR ? 0.38f : -0.4f;
    b.Pair(leg == FR ? FL : BL, leg, Cy, {0.18f, 0.34f, z}, {0.15f, 0.6f, 0.15f}, Tint::Body);
    b.Pair(leg == FR ? FL : BL, leg, Sp, {0.18f, 0.05f, z + 0.04f}, {0.18f, 0.1f, 0.22f}, Tint::Light);
  }
  return b.Done();
}

Rig Elephant() {
  RigBuilder b(Gait::Quadruped, 0.5f, 1.85f);
  b.Pivot(B, {0, 1.1f, 0}).Pivot(H, {0, 1.4f, 0.6f}).Pivot(T, {0, 1.25f, -0.7f});
  b.PivotPair(FL, FR, {0.3f, 0.85f, 0.42f}).PivotPair(BL, BR, {0.3f, 0.85f, -0.42f});
  b.Add(B, Sp, {0, 1.1f, 0}, {1.0f, 0.95f, 1.45f}, Tint::Body);
  b.Add(H, Sp, {0, 1.42f, 0.75f}, {0.72f, 0.66f, 0.62f}, Tint::Body);
  b.Pair(H, H, Sp, {0.42f, 1.42f, 0.62f}, {0.09f, 0.66f, 0.55f}, Tint::Body, {0, -15, 0});
  b.Pair(H, H, Sp, {0.45f, 1.42f, 0.64f}, {0.05f, 0.48f, 0.4f}, Tint::Accent, {0, -15, 0});
  b.Add(H, Cy, {0, 1.12f, 1.05f}, {0.22f, 0.5f, 0.22f}, Tint::Body, {22, 0, 0});
  b.Add(H, Cy, {0, 0.78f, 1.16f}, {0.17f, 0.38f, 0.17f}, Tint::Body, {8, 0, 0});
  b.Add(H, Cy, {0, 0.58f, 1.2f}, {0.2f, 0.06f, 0.2f}, Tint::Accent);
  // 110 about x carries the cone's y axis past forward, so it points ahead and slightly down.
  b.Pair(H, H, Co, {0.18f, 1.1f, 1.05f}, {0.08f, 0.34f, 0.08f}, Tint::Horn, {110, 0, 0});
  b.Eyes({0.22f, 1.55f, 1.0f}, 0.08f);
  b.Add(T, Cy, {0, 1.0f, -0.76f}, {0.06f, 0.55f, 0.06f}, Tint::Body, {-15, 0, 0});
  for (Bone leg : {FR, BR}) {
    const float z = leg == FR ? 0.42f : -0.42f;
    b.Pair(leg == FR ? FL : BL, leg, Cy, {0.3f, 0.42f, z}, {0.32f, 0.8f, 0.32f}, Tint::Body);
    b.Pair(leg == FR ? FL : BL, leg, Cy, {0.3f, 0.04f, z}, {0.36f, 0.08f, 0.36f}, Tint::Light);
  }
  return b.Done();
}

// Has no leg parts, so its limb list is Head, Tail, WingL and WingR, with the side fins on the
// wing joints.
Rig Shark() {
  RigBuilder b(Gait::Swimmer, 0.35f, 1.0f);
  b.Pivot(B, {0, 0.3f, 0}).Pivot(H, {0, 0.35f, 0.6f}).Pivot(T, {0, 0.35f, -0.8f});
  b.PivotPair(WL, WR, {0.25f, 0.2f, 0.25f});
  b.Add(B, Sp, {0, 0.32f, 0}, {0.7f, 0.62f, 1.9f}, Tint::Body);
  b.Add(B, Sp, {0, 0.22f, 0.08f}, {0.58f, 0.36f, 1.6f}, Tint::Accent);
  b.Add(B, Co, {0, 0.78f, -0.08f}, {0.1f, 0.5f, 0.42f}, Tint::Body, {-22, 0, 0});
  b.Add(H, Sp, {0, 0.34f, 0.78f}, {0.5f, 0.42f, 0.6f}, Tint::Body);
  b.Add(H, Bx, {0, 0.2f, 0.92f}, {0.3f, 0.03f, 0.12f}, Tint::Dark);
  b.Eyes({0.22f, 0.45f, 0.85f}, 0.07f);
  b.Add(T, Cy, {0, 0.34f, -1.05f}, {0.22f, 0.45f, 0.22f}, Tint::Body, {90, 0, 0});
  b.Add(T, Co, {0, 0.62f, -1.3f}, {0.08f, 0.55f, 0.3f}, Tint::Body, {-40, 0, 0});
  // 220 is 180 + 40, which makes this lobe point down and back at the same slant as the upper one,
  // turned -40, points up and back.
  b.Add(T, Co, {0, 0.24f, -1.26f}, {0.08f, 0.3f, 0.22f}, Tint::Body, {220, 0, 0});
  b.Pair(WL, WR, Bx, {0.45f, 0.18f, 0.22f}, {0.45f, 0.05f, 0.26f}, Tint::Body, {0, -20, -18});
  return b.Done();
}

// Its two legs use the rear leg joints; the front ones get neither pivot nor parts and so never
// reach the limb list. The wings span x = 0.19 to 0.77 with their pivot at 0.22, so they hinge at
// the inner edge.
Rig Bird() {
  RigBuilder b(Gait::Flyer, 0.25f, 1.0f);
  b.Pivot(B, {0, 0.55f, 0}).Pivot(H, {0, 0.8f, 0.15f}).Pivot(T, {0, 0.58f, -0.3f});
  b.PivotPair(WL, WR, {0.22f, 0.66f, 0}).PivotPair(BL, BR, {0.1f, 0.32f, 0});
  b.Add(B, Sp, {0, 0.56f, 0}, {0.5f, 0.5f, 0.66f}, Tint::Body);
  b.Add(B, Sp, {0, 0.5f, 0.1f}, {0.42f, 0.38f, 0.48f}, Tint::Accent);
  b.Add(H, Sp, {0, 0.9f, 0.22f}, {0.38f, 0.36f, 0.36f}, Tint::Body);
  b.Add(H, Co, {0, 0.87f, 0.46f}, {0.12f, 0.22f, 0.12f}, Tint::Accent, {90, 0, 0});
  b.Add(H, Co, {0, 1.1f, 0.18f}, {0.1f, 0.16f, 0.16f}, Tint::Body, {-20, 0, 0});
  b.Eyes({0.12f, 0.95f, 0.36f}, 0.07f);
  b.Pair(WL, WR, Sp, {0.48f, 0.66f, -0.02f}, {0.58f, 0.07f, 0.36f}, Tint::Body);
  b.Pair(WL, WR, Sp, {0.62f, 0.66f, -0.08f}, {0.3f, 0.05f, 0.24f}, Tint::Dark);
  b.Add(T, Bx, {0, 0.6f, -0.42f}, {0.26f, 0.05f, 0.32f}, Tint::Dark, {-20, 0, 0});
  b.Pair(BL, BR, Cy, {0.1f, 0.17f, 0}, {0.05f, 0.3f, 0.05f}, Tint::Accent);
  b.Pair(BL, BR, Bx, {0.1f, 0.02f, 0.05f}, {0.12f, 0.04f, 0.16f}, Tint::Accent);
  return b.Done();
}

Rig Monkey() {
  RigBuilder b(Gait::Biped, 0.3f, 1.4f);
  b.Pivot(B, {0, 0.75f, 0}).Pivot(H, {0, 1.05f, 0}).Pivot(T, {0, 0.6f, -0.2f});
  b.PivotPair(AL, AR, {0.3f, 0.98f, 0}).PivotPair(BL, BR, {0.14f, 0.46f, 0});
  b.Add(B, Sp, {0, 0.76f, 0}, {0.5f, 0.62f, 0.42f}, Tint::Body);
  // The empty braces are a zero turn, written out because the slot comes after it in the argument
  // list. Every Light part of this rig goes to material slot 1 and the rest stay in slot 0, so a
  // new Light part should follow suit.
  b.Add(B, Sp, {0, 0.72f, 0.12f}, {0.36f, 0.46f, 0.22f}, Tint::Light, {}, 1);
  b.Add(H, Sp, {0, 1.18f, 0.02f}, {0.44f, 0.42f, 0.4f}, Tint::Body);
  b.Add(H, Sp, {0, 1.14f, 0.17f}, {0.32f, 0.27f, 0.12f}, Tint::Light, {}, 1);
  b.Pair(H, H, Sp, {0.23f, 1.2f, 0}, {0.13f, 0.15f, 0.06f}, Tint::Light, {}, 1);
  b.Eyes({0.08f, 1.2f, 0.22f}, 0.07f);
  b.Pair(AL, AR, Cy, {0.32f, 0.72f, 0}, {0.12f, 0.55f, 0.12f}, Tint::Body);
  b.Pair(AL, AR, Sp, {0.32f, 0.43f, 0.02f}, {0.14f, 0.14f, 0.14f}, Tint::Light, {}, 1);
  b.Pair(BL, BR, Cy, {0.14f, 0.25f, 0}, {0.14f, 0.42f, 0.14f}, Tint::Body);
  b.Pair(BL, BR, Sp, {0.14f, 0.04f, 0.05f}, {0.16f, 0.08f, 0.24f}, Tint::Light, {}, 1);
  // The tail is two cylinders on one joint, so it keeps its bend while turning. This one runs back
  // to about y = 0.64, z = -0.71, close to where the steeper second one begins.
  b.Add(T, Cy, {0, 0.55f, -0.45f}, {0.06f, 0.55f, 0.06f}, Tint::Body, {-70, 0, 0});
  b.Add(T, Cy, {0, 0.85f, -0.68f}, {0.06f, 0.4f, 0.06f}, Tint::Body, {-10, 0, 0});
  return b.Done();
}

Rig Snake() {
  RigBuilder b(Gait::Slither, 0.2f, 0.45f);
  b.Pivot(B, {0, 0.13f, 0}).Pivot(H, {0, 0.25f, 0.55f});
  // Segment thickness from the tail tip forwards, one entry per pass of the loop below; the loop's
  // bound of 7 must change with the list.
  const float sizes[] = {0.1f, 0.15f, 0.2f, 0.24f, 0.27f, 0.28f, 0.28f};
  for (int i = 0; i < 7; ++i) {
    // Segments are 0.22 apart but 0.3 long, so neighbours overlap by 0.08 and leave some room to
    // sway before a gap shows. The centres run from z = -1.05 to 0.27.
    const float z = -1.05f + 0.22f * static_cast<float>(i);
    const float s = sizes[i];
    // Centring at half the thickness rests each segment on y = 0 whatever its size.
    b.Wave(Sp, {0, s * 0.5f, z}, {s, s, 0.3f}, Tint::Body);
    // Segments 1, 3 and 5 get a marking, itself a wave part placed at the same z. The rig thus has
    // ten wave parts, and since they are added first their indexes are 0 to 9.
    if (i % 2 == 1) b.Wave(Sp, {0, s * 0.82f, z}, {s * 0.7f, s * 0.35f, 0.14f}, Tint::Accent);
  }
  // A plain Body part rather than a wave part: it covers z = 0.35 to 0.65, overlapping the
  // foremost segment behind it and the head in front.
  b.Add(B, Sp, {0, 0.17f, 0.5f}, {0.26f, 0.28f, 0.3f}, Tint::Body);
  b.Add(H, Sp, {0, 0.3f, 0.72f}, {0.32f, 0.22f, 0.4f}, Tint::Body);
  b.Add(H, Bx, {0, 0.26f, 0.98f}, {0.04f, 0.02f, 0.16f}, Tint::Red);
  b.Eyes({0.1f, 0.38f, 0.82f}, 0.07f);
  return b.Done();
}

// Fits eight legs onto the four leg joints, two legs to a joint, so the two legs sharing a joint
// turn about one pivot.
Rig Spider() {
  RigBuilder b(Gait::Crawler, 0.45f, 0.75f);
  b.Pivot(B, {0, 0.45f, 0}).Pivot(H, {0, 0.42f, 0.25f});
  b.PivotPair(FL, FR, {0.18f, 0.45f, 0.2f}).PivotPair(BL, BR, {0.18f, 0.45f, 0.0f});
  b.Add(B, Sp, {0, 0.48f, -0.28f}, {0.56f, 0.46f, 0.64f}, Tint::Body);
  b.Add(B, Sp, {0, 0.72f, -0.28f}, {0.2f, 0.05f, 0.3f}, Tint::Accent);
  b.Add(H, Sp, {0, 0.42f, 0.22f}, {0.4f, 0.3f, 0.42f}, Tint::Body);
  b.Pair(H, H, Sp, {0.08f, 0.52f, 0.4f}, {0.08f, 0.08f, 0.06f}, Tint::Accent);
  b.Pair(H, H, Sp, {0.14f, 0.48f, 0.38f}, {0.06f, 0.06f, 0.05f}, Tint::Dark);
  b.Pair(H, H, Bx, {0.06f, 0.3f, 0.42f}, {0.04f, 0.14f, 0.04f}, Tint::Dark, {20, 0, 0});
  const float zs[] = {0.35f, 0.18f, 0.02f, -0.14f};
  for (int i = 0; i < 4; ++i) {
    const float z = zs[i];
    // Fans the legs out: the offsets are 0.18, 0.06, -0.06 and -0.18, so the first two pairs reach
    // forwards and the last two backwards.
    const float dz = 0.18f - 0.12f * static_cast<float>(i);
    // FR carries right legs 0 and 2 and BL the left ones; BR carries right legs 1 and 3 and FL the
    // left ones. Neighbouring legs on a side are therefore on different joints.
    const Bone right = i % 2 == 0 ? FR : BR;
    const Bone left = i % 2 == 0 ? BL : FL;  // diagonal sets step together
    // The knee at {0.5, 0.72, z + dz} ends this half and starts the next, so both calls must use
    // the same point or the leg comes apart. For the first leg z goes 0.35, 0.53, 0.71 from body
    // to foot.
    b.LimbPair(left, right, {0.16f, 0.45f, z}, {0.5f, 0.72f, z + dz}, 0.06f, Tint::Body);
    b.LimbPair(left, right, {0.5f, 0.72f, z + dz}, {0.8f, 0.02f, z + 2.0f * dz}, 0.05f, Tint::Body);
  }
  return b.Done();
}

Rig Bull() {
  RigBuilder b(Gait::Quadruped, 0.42f, 1.55f);
  b.Pivot(B, {0, 1.0f, 0}).Pivot(H, {0, 1.15f, 0.62f}).Pivot(T, {0, 1.2f, -0.62f});
  b.PivotPair(FL, FR, {0.25f, 0.72f, 0.42f}).PivotPair(BL, BR, {0.25f, 0.72f, -0.42f});
  b.Add(B, Sp, {0, 1.0f, 0}, {0.82f, 0.78f, 1.35f}, Tint::Body);
  b.Add(B, Sp, {0, 1.12f, 0.35f}, {0.78f, 0.72f, 0.6f}, Tint::Body);
  b.Add(H, Sp, {0, 1.12f, 0.8f}, {0.52f, 0.46f, 0.5f}, Tint::Body);
  b.Add(H, Sp, {0, 1.02f, 1.02f}, {0.38f, 0.26f, 0.22f}, Tint::Accent);
  b.Pair(H, H, Sp, {0.08f, 1.0f, 1.12f}, {0.06f, 0.06f, 0.04f}, Tint::Dark);
  // Turning -75 about z lays the right horn outwards along +x with a slight rise.
  b.Pair(H, H, Co, {0.32f, 1.36f, 0.78f}, {0.1f, 0.38f, 0.1f}, Tint::Horn, {0, 0, -75});
  b.Pair(H, H, Sp, {0.3f, 1.22f, 0.7f}, {0.14f, 0.08f, 0.1f}, Tint::Body);
  b.Eyes({0.16f, 1.22f, 0.98f}, 0.07f);
  b.Add(T, Cy, {0, 0.95f, -0.72f}, {0.06f, 0.55f, 0.06f}, Tint::Body, {-12, 0, 0});
  b.Add(T, Sp, {0, 0.66f, -0.76f}, {0.1f, 0.16f, 0.1f}, Tint::Dark);
  for (Bone leg : {FR, BR}) {
    const float z = leg == FR ? 0.42f : -0.42f;
    b.Pair(leg == FR ? FL : BL, leg, Cy, {0.25f, 0.4f, z}, {0.22f, 0.68f, 0.22f}, Tint::Body);
    b.Pair(leg == FR ? FL : BL, leg, Cy, {0.25f, 0.05f, z}, {0.25f, 0.1f, 0.25f}, Tint::Dark);
  }
  return b.Done();
}

// The flippers are on the arm joints, whereas the Duck, with the same gait, uses the wing joints;
// code handling Waddler cannot assume either set. The foot pivots sit low, at y = 0.1, because
// there are feet but no leg parts.
Rig Penguin() {
  RigBuilder b(Gait::Waddler, 0.3f, 1.25f);
  b.Pivot(B, {0, 0.6f, 0}).Pivot(H, {0, 0.95f, 0});
  b.PivotPair(AL, AR, {0.28f, 0.88f, 0}).PivotPair(BL, BR, {0.13f, 0.1f, 0});
  b.Add(B, Sp, {0, 0.62f, 0}, {0.62f, 0.95f, 0.56f}, Tint::Body);
  b.Add(B, Sp, {0, 0.56f, 0.14f}, {0.48f, 0.76f, 0.32f}, Tint::White);
  b.Add(H, Sp, {0, 1.06f, 0.02f}, {0.46f, 0.42f, 0.42f}, Tint::Body);
  b.Pair(H, H, Sp, {0.1f, 1.08f, 0.17f}, {0.14f, 0.14f, 0.1f}, Tint::White);
  b.Add(H, Co, {0, 1.02f, 0.3f}, {0.11f, 0.2f, 0.11f}, Tint::Accent, {90, 0, 0});
  b.Eyes({0.1f, 1.1f, 0.22f}, 0.06f);
  b.Pair(AL, AR, Sp, {0.33f, 0.62f, 0}, {0.07f, 0.52f, 0.22f}, Tint::Body, {0, 0, 12});
  b.Pair(BL, BR, Bx, {0.13f, 0.03f, 0.1f}, {0.16f, 0.06f, 0.26f}, Tint::Accent);
  return b.Done();
}

// There is no tail joint here, unlike the Monkey's rig of the same gait, and all parts use
// material slot 0.
Rig Gorilla() {
  RigBuilder b(Gait::Biped, 0.45f, 1.75f);
  b.Pivot(B, {0, 1.0f, 0}).Pivot(H, {0, 1.4f, 0.08f});
  b.PivotPair(AL, AR, {0.45f, 1.32f, 0.05f}).PivotPair(BL, BR, {0.22f, 0.55f, -0.05f});
  b.Add(B, Sp, {0, 1.02f, 0}, {0.82f, 0.88f, 0.62f}, Tint::Body);
  b.Add(B, Sp, {0, 1.0f, 0.2f}, {0.56f, 0.52f, 0.26f}, Tint::Accent);
  b.Add(H, Sp, {0, 1.56f, 0.12f}, {0.46f, 0.46f, 0.46f}, Tint::Body);
  b.Add(H, Sp, {0, 1.52f, 0.32f}, {0.33f, 0.27f, 0.13f}, Tint::Accent);
  b.Add(H, Bx, {0, 1.63f, 0.32f}, {0.37f, 0.08f, 0.1f}, Tint::Dark);
  b.Eyes({0.09f, 1.57f, 0.38f}, 0.06f);
  b.Pair(AL, AR, Cy, {0.5f, 0.92f, 0.08f}, {0.22f, 0.85f, 0.22f}, Tint::Body);
  b.Pair(AL, AR, Sp, {0.5f, 0.45f, 0.1f}, {0.26f, 0.24f, 0.26f}, Tint::Accent);
  b.Pair(BL, BR, Cy, {0.22f, 0.3f, -0.05f}, {0.24f, 0.52f, 0.24f}, Tint::Body);
  b.Pair(BL, BR, Bx, {0.22f, 0.04f, 0.03f}, {0.26f, 0.08f, 0.34f}, Tint::Dark);
  return b.Done();
}

Rig Camel() {
  RigBuilder b(Gait::Quadruped, 0.35f, 2.1f);
  b.Pivot(B, {0, 1.3f, 0}).Pivot(H, {0, 1.5f, 0.62f}).Pivot(T, {0, 1.4f, -0.62f});
  b.PivotPair(FL, FR, {0.22f, 1.05f, 0.45f}).PivotPair(BL, BR, {0.22f, 1.05f, -0.45f});
  b.Add(B, Sp, {0, 1.3f, 0}, {0.7f, 0.62f, 1.32f}, Tint::Body);
  b.Add(B, Sp, {0, 1.62f, 0.25f}, {0.48f, 0.5f, 0.42f}, Tint::Body);
  b.Add(B, Sp, {0, 1.62f, -0.3f}, {0.48f, 0.5f, 0.42f}, Tint::Body);
  // The neck belongs to Head, so neck and head swing together from the shoulders. Leaning 35
  // forwards, it runs from about y = 1.31, z = 0.61 up to y = 1.93, z = 1.04, just inside the head
  // part.
  b.Add(H, Cy, {0, 1.62f, 0.82f}, {0.22f, 0.75f, 0.22f}, Tint::Body, {35, 0, 0});
  b.Add(H, Sp, {0, 1.95f, 1.1f}, {0.3f, 0.28f, 0.5f}, Tint::Body);
  b.Add(H, Sp, {0, 1.88f, 1.32f}, {0.22f, 0.18f, 0.16f}, Tint::Accent);
  b.Pair(H, H, Sp, {0.12f, 2.1f, 0.98f}, {0.07f, 0.1f, 0.05f}, Tint::Body);
  b.Eyes({0.13f, 2.02f, 1.2f}, 0.06f);
  b.Add(T, Cy, {0, 1.2f, -0.72f}, {0.05f, 0.45f, 0.05f}, Tint::Accent, {-15, 0, 0});
  for (Bone leg : {FR, BR}) {
    const float z = leg == FR ? 0.45f : -0.45f;
    b.Pair(leg == FR ? FL : BL, leg, Cy, {0.22f, 0.55f, z}, {0.16f, 1.02f, 0.16f}, Tint::Body);
    b.Pair(leg == FR ? FL : BL, leg, Cy, {0.22f, 0.04f, z + 0.02f}, {0.2f, 0.08f, 0.22f}, Tint::Accent);
  }
  return b.Done();
}

Rig Pig() {
  RigBuilder b(Gait::Quadruped, 0.35f, 0.95f);
  b.Pivot(B, {0, 0.5f, 0}).Pivot(H, {0, 0.6f, 0.42f}).Pivot(T, {0, 0.6f, -0.5f});
  b.PivotPair(FL, FR, {0.2f, 0.32f, 0.28f}).PivotPair(BL, BR, {0.2f, 0.32f, -0.28f});
  b.Add(B, Sp, {0, 0.5f, 0}, {0.7f, 0.62f, 1.02f}, Tint::Body);
  b.Add(H, Sp, {0, 0.62f, 0.55f}, {0.5f, 0.46f, 0.46f}, Tint::Body);
  b.Add(H, Cy, {0, 0.56f, 0.8f}, {0.22f, 0.1f, 0.22f}, Tint::Accent, {90, 0, 0});
  b.Pair(H, H, Sp, {0.05f, 0.57f, 0.86f}, {0.05f, 0.06f, 0.03f}, Tint::Dark);
  b.Pair(H, H, Co, {0.16f, 0.87f, 0.52f}, {0.15f, 0.15f, 0.06f}, Tint::Accent, {-20, 0, -20});
  b.Eyes({0.12f, 0.7f, 0.75f}, 0.06f);
  b.Add(T, Sp, {0, 0.62f, -0.54f}, {0.08f, 0.08f, 0.08f}, Tint::Accent);
  // The sideways step of 0.04, between two spheres at x = 0, is what makes the tail curl.
  b.Add(T, Sp, {0.04f, 0.68f, -0.58f}, {0.07f, 0.07f, 0.07f}, Tint::Accent);
  b.Add(T, Sp, {0, 0.73f, -0.56f}, {0.06f, 0.06f, 0.06f}, Tint::Accent);
  for (Bone leg : {FR, BR}) {
    const float z = leg == FR ? 0.28f : -0.28f;
    b.Pair(leg == FR ? FL : BL, leg, Cy, {0.2f, 0.17f, z}, {0.15f, 0.3f, 0.15f}, Tint::Body);
    b.Pair(leg == FR ? FL : BL, leg, Cy, {0.2f, 0.03f, z}, {0.16f, 0.06f, 0.16f}, Tint::Dark);
  }
  return b.Done();
}

// Front and rear legs differ in shape, so they are written out instead of looped. The front ones
// end at y = 0.09, clear of the ground, and only the hind feet reach y = 0.
Rig Squirrel() {
  RigBuilder b(Gait::Quadruped, 0.22f, 1.2f);
  b.Pivot(B, {0, 0.42f, 0}).Pivot(H, {0, 0.62f, 0.14f}).Pivot(T, {0, 0.4f, -0.2f});
  b.PivotPair(FL, FR, {0.1f, 0.32f, 0.16f}).PivotPair(BL, BR, {0.14f, 0.25f, -0.06f});
  b.Add(B, Sp, {0, 0.42f, 0}, {0.36f, 0.48f, 0.46f}, Tint::Body, {-15, 0, 0});
  b.Add(B, Sp, {0, 0.4f, 0.1f}, {0.26f, 0.36f, 0.28f}, Tint::Accent, {-15, 0, 0});
  b.Add(H, Sp, {0, 0.74f, 0.16f}, {0.3f, 0.28f, 0.32f}, Tint::Body);
  b.Add(H, Sp, {0, 0.7f, 0.3f}, {0.14f, 0.12f, 0.1f}, Tint::Accent);
  b.Pair(H, H, Co, {0.1f, 0.92f, 0.12f}, {0.08f, 0.14f, 0.05f}, Tint::Body);
  b.Eyes({0.09f, 0.78f, 0.29f}, 0.05f);
  b.Add(T, Sp, {0, 0.72f, -0.34f}, {0.3f, 0.78f, 0.34f}, Tint::Body, {-18, 0, 0});
  b.Add(T, Sp, {0, 1.1f, -0.22f}, {0.28f, 0.3f, 0.3f}, Tint::Body);
  b.Add(T, Sp, {0, 1.16f, -0.17f}, {0.16f, 0.16f, 0.16f}, Tint::Accent);
  b.Pair(FL, FR, Cy, {0.1f, 0.2f, 0.16f}, {0.07f, 0.22f, 0.07f}, Tint::Body);
  b.Pair(BL, BR, Sp, {0.14f, 0.14f, -0.04f}, {0.15f, 0.22f, 0.26f}, Tint::Body);
  b.Pair(BL, BR, Bx, {0.14f, 0.02f, 0.04f}, {0.09f, 0.04f, 0.16f}, Tint::Accent);
  return b.Done();
}

Rig Turtle() {
  RigBuilder b(Gait::Shell, 0.5f, 0.65f);
  b.Pivot(B, {0, 0.35f, 0}).Pivot(H, {0, 0.32f, 0.45f}).Pivot(T, {0, 0.25f, -0.45f});
  b.PivotPair(FL, FR, {0.3f, 0.22f, 0.3f}).PivotPair(BL, BR, {0.3f, 0.22f, -0.3f});
  b.Add(B, Sp, {0, 0.36f, 0}, {0.92f, 0.52f, 1.02f}, Tint::Body);
  b.Add(B, Cy, {0, 0.2f, 0}, {1.02f, 0.12f, 1.1f}, Tint::Accent);
  b.Add(B, Cy, {0, 0.62f, 0}, {0.28f, 0.04f, 0.28f}, Tint::Accent);
  for (int i = 0; i < 6; ++i) {
    // Plates sit at 30, 90, 150, 210, 270 and 330 degrees, measured from +z towards +x, so none
    // lies on the centre line. The angle is in radians for sin and cos, while the turn passed to
    // Add stays in degrees.
    const float a = glm::radians(60.0f * static_cast<float>(i) + 30.0f);
    b.Add(B, Cy, {0.27f * std::sin(a), 0.55f, 0.3f * std::cos(a)}, {0.2f, 0.04f, 0.2f}, Tint::Accent,
          {-32.0f * std::cos(a), 0, 32.0f * std::sin(a)});
  }
  b.Add(H, Sp, {0, 0.34f, 0.64f}, {0.3f, 0.26f, 0.36f}, Tint::Light);
  b.Eyes({0.09f, 0.4f, 0.76f}, 0.05f);
  // -100 about x points the cone backwards and slightly down.
  b.Add(T, Co, {0, 0.22f, -0.56f}, {0.1f, 0.18f, 0.1f}, Tint::Light, {-100, 0, 0});
  b.Pair(FL, FR, Sp, {0.36f, 0.11f, 0.34f}, {0.22f, 0.22f, 0.28f}, Tint::Light);
  b.Pair(BL, BR, Sp, {0.36f, 0.11f, -0.32f}, {0.22f, 0.22f, 0.26f}, Tint::Light);
  return b.Done();
}

// Wings hang on the wing joints and the feet are single boxes turning about pivots at y = 0.1,
// with no leg parts between them and the body.
Rig Duck() {
  RigBuilder b(Gait::Waddler, 0.22f, 0.7f);
  b.Pivot(B, {0, 0.3f, 0}).Pivot(H, {0, 0.45f, 0.15f}).Pivot(T, {0, 0.35f, -0.25f});
  b.PivotPair(WL, WR, {0.18f, 0.36f, 0}).PivotPair(BL, BR, {0.08f, 0.1f, 0.02f});
  b.Add(B, Sp, {0, 0.3f, 0}, {0.42f, 0.36f, 0.56f}, Tint::Body);
  b.Add(H, Sp, {0, 0.58f, 0.18f}, {0.28f, 0.28f, 0.28f}, Tint::Body);
  b.Add(H, Bx, {0, 0.55f, 0.36f}, {0.16f, 0.06f, 0.18f}, Tint::Accent);
  b.Eyes({0.08f, 0.63f, 0.28f}, 0.05f);
  b.Pair(WL, WR, Sp, {0.21f, 0.33f, -0.02f}, {0.07f, 0.22f, 0.36f}, Tint::Body);
  b.Add(T, Bx, {0, 0.4f, -0.3f}, {0.14f, 0.08f, 0.12f}, Tint::Body, {-30, 0, 0});
  b.Pair(BL, BR, Bx, {0.08f, 0.02f, 0.06f}, {0.13f, 0.04f, 0.16f}, Tint::Accent);
  return b.Done();
}

using RigMaker = Rig (*)();
// Indexed by Animals value.
constexpr RigMaker kMakers[kAnimalCount] = {Leopard, Elephant, Shark, Bird, Monkey,   Snake,  Spider, Bull,
                                            Penguin, Gorilla,  Camel, Pig,  Squirrel, Turtle, Duck};

}  // namespace

// The reference stays valid for the rest of the program, so callers may keep it. The first call
// builds all the rigs, and the language guarantees that this happens once even if several threads
// arrive together.
const Rig& AnimalRigs::Of(Animals animal) {
  // Built once and never changed: plain authored data.
  static const std::array<Rig, kAnimalCount> rigs = [] {
    std::array<Rig, kAnimalCount> all;
    // Entry i comes from maker i, so the table has to follow the order of the Animals values. A
    // new animal without a maker would leave a null entry, and this call would crash on it.
    for (int i = 0; i < kAnimalCount; ++i) all[static_cast<size_t>(i)] = kMakers[i]();
    return all;
  }();
  const int i = AnimalIndex(animal);
  // An index outside the table falls back to entry 0, the Leopard, so callers always get a
  // complete rig.
  return rigs[static_cast<size_t>(i >= 0 && i < kAnimalCount ? i : 0)];
}

}  // namespace content
