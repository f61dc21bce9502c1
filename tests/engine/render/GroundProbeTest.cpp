#include <gtest/gtest.h>

#include "engine/render/GroundProbe.h"

namespace {

using engine::Bounds;
using engine::GroundProbe;
using glm::vec3;

Bounds Box(vec3 lo, vec3 hi) { return Bounds::FromMinMax(lo, hi); }

const std::vector<Bounds> kGround = {
    Box({-3, -1, 0}, {3, 0, 10}),      // ground, top at 0
    Box({-3, -1, 20}, {3, 0.5f, 30}),  // a higher piece after a gap at z 10..20
    Box({-1, 0, 4}, {1, 2, 6}),        // a crate on the ground, top at 2
    Box({-3, 5, 0}, {3, 6, 10}),       // a branch overhead
};

struct Case {
  const char* what;
  vec3 from;
  bool found;
  float groundY;
};

const Case kCases[] = {
    {"on the ground", {0, 1, 2}, true, 0.0f},         {"over the gap", {0, 1, 15}, false, 0.0f},
    {"over the crate", {0, 3, 5}, true, 2.0f},        {"beside the crate", {2, 3, 5}, true, 0.0f},
    {"under the branch", {0, 4, 8}, true, 0.0f},      {"above the branch", {0, 7, 8}, true, 6.0f},
    {"on the high piece", {0, 0.6f, 25}, true, 0.5f}, {"below everything", {0, -5, 5}, false, 0.0f},
    {"off the side", {10, 1, 5}, false, 0.0f},
};

TEST(GroundProbe, FindsTheHighestTopBelow) {
  for (const Case& c : kCases) {
    auto y = GroundProbe::GroundBelow(c.from, kGround);
    EXPECT_EQ(y.has_value(), c.found) << c.what;
    if (y && c.found) {
      EXPECT_FLOAT_EQ(*y, c.groundY) << c.what;
    }
  }
}

TEST(GroundProbe, BlobUnderACasterRestingOnTheGround) {
  // A racer whose feet touch the top of the ground (and dip 1 cm into it).
  auto blob = GroundProbe::PlaceBlob(Box({-0.5f, -0.01f, 1}, {0.5f, 1.5f, 3}), kGround);
  ASSERT_TRUE(blob);
  EXPECT_EQ(blob->center, vec3(0, 0, 2));
  EXPECT_NEAR(blob->radius, 1.0f * 1.15f, 1e-5f);  // from the larger footprint half-side
  const float resting = blob->opacity;
  auto jumping = GroundProbe::PlaceBlob(Box({-0.5f, 4, 1}, {0.5f, 5.5f, 3}), kGround);
  ASSERT_TRUE(jumping);
  EXPECT_EQ(jumping->center.y, 0.0f);
  EXPECT_LT(jumping->opacity, resting);
  EXPECT_GT(jumping->radius, blob->radius);
}

TEST(GroundProbe, NoBlobOverAGapOrWithoutReceivers) {
  EXPECT_FALSE(GroundProbe::PlaceBlob(Box({-0.5f, 0, 14}, {0.5f, 1, 16}), kGround));
  EXPECT_FALSE(GroundProbe::PlaceBlob(Box({-0.5f, 0, 1}, {0.5f, 1, 3}), {}));
  EXPECT_FALSE(GroundProbe::PlaceBlob(Bounds{}, kGround));
}

}  // namespace
