/*
 * Runs one table of primitives through three parameterised tests, which check size and counts,
 * normals and winding, and how the edges join up. Each table row carries a function that builds
 * the mesh plus the values expected of it, so a new primitive is covered by adding a row. The
 * tests build their own mesh and share nothing but the constant table. The plain tests at the end
 * handle meshes directly: blend shapes, refused input and ids.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFactory.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Mesh;
using engine::MeshFactory;
using glm::vec3;

// One row of the table. The triangle count and bounds are worked out by hand from the arguments in
// `make`, so changing those arguments means changing the expectations too.
struct Case {
  const char* name;
  // A function rather than a finished mesh: the table is a namespace-scope constant, and this puts
  // off the building until a test body runs.
  std::function<std::shared_ptr<Mesh>()> make;
  int triangles;
  vec3 boundsMin;
  vec3 boundsMax;
  // True for solids, whose faces must look outwards and whose edges must all pair up. False
  // selects the checks for the flat plane.
  bool closed;
};

// Positions are snapped so shared corners of different triangles compare equal.
std::tuple<long, long, long> Key(const vec3& p) {
  // The grid is 0.0001 units wide: 0.43301 and 0.43302 both become 4330. Rounding to integers also
  // makes -0.0 and 0.0 the same key.
  return {std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)};
}

// Counts are written as formulas of the arguments. A sphere of 12 segments and 8 rings has 12
// triangles at each pole and 24 in each of the 6 rings between, 168 or 2 × 12 × 7. The short
// capsule has no straight side, so it lacks the 2 × 8 side triangles: 96 - 16 = 80. One segment is
// raised to three, which puts the corners at x = 0.5 and -0.25, and z = ±0.433.
const Case kCases[] = {
    {"box",
     [] {
       // The argument is the full size and the mesh is centred on the origin, hence bounds of half
       // of it on either side.
       return MeshFactory::Box({2, 1, 4});
     },
     12,
     {-1, -0.5f, -2},
     {1, 0.5f, 2},
     true},
    {"sphere",
     [] { return MeshFactory::Sphere(0.5f, 12, 8); },
     2 * 12 * 7,
     {-0.5f, -0.5f, -0.5f},
     {0.5f, 0.5f, 0.5f},
     true},
    {"capsule",
     [] { return MeshFactory::Capsule(0.5f, 2.0f, 10, 3); },
     4 * 10 * 3,
     {-0.5f, -1, -0.5f},
     {0.5f, 1, 0.5f},
     true},
    {"short capsule is a sphere",
     [] { return MeshFactory::Capsule(0.5f, 0.4f, 8, 3); },
     8 * (4 * 3 - 2),
     {-0.5f, -0.5f, -0.5f},
     {0.5f, 0.5f, 0.5f},
     true},
    {"cylinder",
     [] { return MeshFactory::Cylinder(0.5f, 3.0f, 8); },
     4 * 8,
     {-0.5f, -1.5f, -0.5f},
     {0.5f, 1.5f, 0.5f},
     true},
    {"cone", [] { return MeshFactory::Cone(1.0f, 2.0f, 12); }, 2 * 12, {-1, -1, -1}, {1, 1, 1}, true},
    {"plane", [] { return MeshFactory::Plane(4, 2, 3); }, 2 * 9, {-2, 0, -1}, {2, 0, 1}, false},
    {"wedge",
     [] {
       // Two triangular ends and three rectangular sides of two triangles each make the 8
       // triangles.
       return MeshFactory::Wedge({2, 1, 3});
     },
     8,
     {-1, -0.5f, -1.5f},
     {1, 0.5f, 1.5f},
     true},
    {"too few segments are raised",
     [] { return MeshFactory::Cylinder(0.5f, 1.0f, 1); },
     4 * 3,
     {-0.25f, -0.5f, -0.433f},
     {0.5f, 0.5f, 0.433f},
     true},
};

class MeshFactoryTest : public ::testing::TestWithParam<Case> {};

TEST_P(MeshFactoryTest, TrianglesBoundsAndCounts) {
  const Case& c = GetParam();
  auto mesh = c.make();
  // Stops here on null, since the lines below dereference the mesh.
  ASSERT_TRUE(mesh);
  EXPECT_EQ(mesh->triangleCount(), c.triangles);
  // Triangles share no vertices, which is what lets each have its own flat normal.
  EXPECT_EQ(mesh->vertexCount(), c.triangles * 3);
  EXPECT_EQ(mesh->uvs().size(), mesh->positions().size());
  const auto& b = mesh->bounds();
  // A cylinder polygon's extreme x reaches the radius only at a corner; z may fall short of it.
  for (int i = 0; i < 3; ++i) {
    // The slack is for x and z: a ten-sided ring with a corner on the x axis reaches only 0.5 ×
    // sin 72° = 0.476 in z.
    EXPECT_NEAR(b.min[i], c.boundsMin[i], 0.1f) << "axis " << i;
    EXPECT_NEAR(b.max[i], c.boundsMax[i], 0.1f) << "axis " << i;
    // Falling short is tolerated, but sticking out beyond the stated box is not.
    EXPECT_GE(b.min[i], c.boundsMin[i] - 1e-4f);
    EXPECT_LE(b.max[i], c.boundsMax[i] + 1e-4f);
  }
  EXPECT_NEAR(b.min.y, c.boundsMin.y, 1e-4f);  // poles and caps reach the full height
  EXPECT_NEAR(b.max.y, c.boundsMax.y, 1e-4f);
}

TEST_P(MeshFactoryTest, NormalsAreUnitFlatAndPointOut) {
  const Case& c = GetParam();
  auto mesh = c.make();
  const auto& p = mesh->positions();
  const auto& n = mesh->normals();
  // The mean of the corners lies inside any convex solid (the box centre need not: a wedge's
  // slope passes through it).
  vec3 center(0.0f);
  // Dividing before adding keeps this a weighted mean with weights summing to one. Corners used by
  // more triangles weigh more, which still leaves the point inside a convex solid.
  for (const vec3& q : p) center += q / static_cast<float>(p.size());
  for (int t = 0; t < mesh->triangleCount(); ++t) {
    const size_t i = static_cast<size_t>(t) * 3;
    const vec3 cross = glm::cross(p[i + 1] - p[i], p[i + 2] - p[i]);
    // The length is twice the triangle's area. A zero here would turn the normalize below into
    // NaN, so the test stops first.
    ASSERT_GT(glm::length(cross), 1e-7f) << "degenerate triangle " << t;
    for (size_t k = 0; k < 3; ++k) {
      EXPECT_NEAR(glm::length(n[i + k]), 1.0f, 1e-5f);
      // A dot product of 0.9999 allows about 0.8 degrees. Holding all three corners to the same
      // face direction is what proves the shading flat.
      EXPECT_GT(glm::dot(n[i + k], glm::normalize(cross)), 0.9999f) << "normal against winding, triangle " << t;
    }
    if (c.closed) {
      // Convex solids: every face looks away from the middle.
      const vec3 centroid = (p[i] + p[i + 1] + p[i + 2]) / 3.0f;
      // The first corner's normal is enough, as the loop above has tied all three to the face.
      EXPECT_GT(glm::dot(n[i], centroid - center), 0.0f) << "inward face, triangle " << t;
    } else {
      // A plane has no inside, so its faces are required to look up instead.
      EXPECT_GT(n[i].y, 0.999f);
    }
  }
}

// Neighbouring triangles with the same winding run along their shared edge in opposite directions.
// A hole leaves an edge without a partner, and a flipped triangle repeats a direction already
// used.
TEST_P(MeshFactoryTest, EdgesMeetTheirReverseExceptOnTheRim) {
  const Case& c = GetParam();
  auto mesh = c.make();
  const auto& p = mesh->positions();
  // Every directed edge must meet its reverse exactly once; colinear splits would break this,
  // and the primitives have none.
  std::map<std::pair<std::tuple<long, long, long>, std::tuple<long, long, long>>, int> edges;
  for (size_t i = 0; i < p.size(); i += 3)
    for (size_t k = 0; k < 3; ++k) ++edges[{Key(p[i + k]), Key(p[i + (k + 1) % 3])}];
  int rim = 0;
  for (const auto& [e, count] : edges) {
    EXPECT_EQ(count, 1) << "edge used twice in one direction";
    // An edge with no partner lies on the border. The plane has 3 cells along each of 4 sides,
    // giving 12.
    auto reverse = edges.find({e.second, e.first});
    if (reverse == edges.end())
      ++rim;
    else
      EXPECT_EQ(reverse->second, 1);
  }
  // Solids are closed; the 3 × 3 plane has a rim of 12 edges.
  EXPECT_EQ(rim, c.closed ? 0 : 12);
}

// GoogleTest accepts only letters, digits and underscores here, and names must stay distinct after
// the replacement. "short capsule is a sphere" becomes "short_capsule_is_a_sphere".
INSTANTIATE_TEST_SUITE_P(Primitives, MeshFactoryTest, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string s = info.param.name;
  for (char& ch : s)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return s;
});

// Weights are percentages. A corner at x = 0.5 has its shape position at 1.5, so weight 50 gives
// 1.0, twice the base, and weight 100 gives three times the base. The y factor is 1, so y must
// stay put at any weight.
TEST(Mesh, BlendShapeBlendsPositionsAndWidensBounds) {
  auto mesh = MeshFactory::Box({1, 1, 1});
  const int fat = mesh->AddBlendShape("Fat", mesh->MapPositions([](const vec3& v) { return v * vec3(3, 1, 3); }));
  ASSERT_EQ(fat, 0);
  EXPECT_EQ(mesh->BlendShapeIndex("Fat"), 0);
  EXPECT_EQ(mesh->BlendShapeIndex("Thin"), -1);
  // Bounds already cover the shape at full weight, before anything is blended.
  EXPECT_NEAR(mesh->bounds().max.x, 1.5f, 1e-6f);
  auto half = mesh->BlendedPositions({50.0f});
  auto full = mesh->BlendedPositions({100.0f});
  auto over = mesh->BlendedPositions({250.0f});  // clamped to 100
  for (size_t i = 0; i < half.size(); ++i) {
    EXPECT_NEAR(half[i].x, mesh->positions()[i].x * 2.0f, 1e-6f);
    EXPECT_NEAR(full[i].x, mesh->positions()[i].x * 3.0f, 1e-6f);
    EXPECT_NEAR(over[i].x, full[i].x, 1e-6f);
    EXPECT_NEAR(half[i].y, mesh->positions()[i].y, 1e-6f);
  }
  // The shape's own normals are flat normals of the shape.
  const auto& shape = mesh->blendShape(0);
  for (size_t i = 0; i < shape.positions.size(); i += 3) {
    vec3 cross = glm::normalize(
        glm::cross(shape.positions[i + 1] - shape.positions[i], shape.positions[i + 2] - shape.positions[i]));
    EXPECT_GT(glm::dot(cross, shape.normals[i]), 0.9999f);
  }
}

// Two refusals are provoked: a shape with the wrong number of positions, and a third shape on a
// mesh that takes two. Each returns -1 and logs one error.
TEST(Mesh, BadBlendShapesAreRefusedWithAnError) {
  support::LogCapture log;
  engine::Log::SetStderrEnabled(false);
  auto mesh = MeshFactory::Box();
  const uint64_t version = mesh->version();
  EXPECT_EQ(mesh->AddBlendShape("Short", {vec3(0)}), -1);
  // A refused shape must leave the version alone, so users of the mesh see no change.
  EXPECT_EQ(mesh->version(), version);
  EXPECT_EQ(mesh->AddBlendShape("A", mesh->positions()), 0);
  EXPECT_EQ(mesh->AddBlendShape("B", mesh->positions()), 1);
  EXPECT_EQ(mesh->AddBlendShape("C", mesh->positions()), -1);
  EXPECT_EQ(mesh->blendShapeCount(), 2);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains("\"Short\" has 1 positions, the mesh has 36"));
  engine::Log::SetStderrEnabled(true);
}

TEST(Mesh, IncompleteTrianglesAreDroppedWithAnError) {
  support::LogCapture log;
  engine::Log::SetStderrEnabled(false);
  // Four positions make one triangle with one left over. The leftover is dropped and the complete
  // triangle survives.
  Mesh m("Odd", {vec3(0), vec3(1, 0, 0), vec3(0, 0, 1), vec3(5)}, {});
  EXPECT_EQ(m.triangleCount(), 1);
  EXPECT_EQ(m.vertexCount(), 3);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  engine::Log::SetStderrEnabled(true);
}

// Both meshes are alive at once and have equal content, so the id cannot be derived from the
// shape.
TEST(Mesh, EveryMeshHasItsOwnId) {
  auto a = MeshFactory::Box();
  auto b = MeshFactory::Box();
  EXPECT_NE(a->id(), b->id());
}

}  // namespace
