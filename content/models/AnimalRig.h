#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace content {

// The joints an animal model can move. Every joint but Body hangs on Body.
enum class Bone : uint8_t { Body, Head, LegFL, LegFR, LegBL, LegBR, ArmL, ArmR, Tail, WingL, WingR };
inline constexpr int kBoneCount = 11;

// How the joints move when the model runs, swims or falls over.
enum class Gait : uint8_t { Quadruped, Biped, Flyer, Swimmer, Slither, Crawler, Shell, Waddler };

// The primitive a part is made of (the unit solids of Shapes).
enum class Prim : uint8_t { Box, Sphere, Cylinder, Cone, Pyramid, Wedge };

// Where a part takes its colour from: the form's two authored colours or a fixed one.
enum class Tint : uint8_t { Body, Accent, Light, Dark, White, Pink, Horn, Orange, Red };

// One part at rest, in model space (metres, +z forward, feet at y = 0): a unit primitive
// scaled to `size`, turned by `rotation`, centred at `at`, moving with `bone`.
struct RigPiece {
  Bone bone = Bone::Body;
  Prim prim = Prim::Box;
  glm::vec3 at{0.0f};
  glm::vec3 size{1.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  Tint tint = Tint::Body;
  int slot = 0;       // material slot of the model's renderer
  bool wave = false;  // sways sideways with the body wave (snake segments)
};

// A low-poly animal: its parts in drawing order and the rest position of each joint.
struct Rig {
  Gait gait = Gait::Quadruped;
  std::array<glm::vec3, kBoneCount> pivot{};
  std::vector<RigPiece> pieces;
  float halfWidth = 0.3f;  // metres from the middle to the side it falls onto
  float height = 1.0f;     // metres from the feet to the top
  // Derived from the pieces: the joints other than Body that carry any, in Bone order, and the
  // indexes of the wave pieces in piece order. A model is built as one object per joint (Body
  // first, the others its children in this order) and one per wave piece after them.
  std::vector<Bone> limbs;
  std::vector<int> wavePieces;
};

}  // namespace content
