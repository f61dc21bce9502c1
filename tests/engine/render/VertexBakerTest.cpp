/*
 * Checks how a model's parts are baked into flat vertex arrays. Each test builds a model from
 * factory meshes, calls VertexBaker::FromModel and reads the floats back through At. Parts are
 * transformed into model space and grouped by material slot and transparency, keeping the order
 * they were added within a batch, so a vertex index tells which part it came from.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshFactory.h"
#include "engine/render/VertexBaker.h"

namespace {

using engine::LitVertex;
using engine::MeshFactory;
using engine::VertexBaker;
using glm::vec3;
using glm::vec4;

// Finds three floats in the interleaved array: kFloats per vertex, then the offset of the
// attribute. Offset 0 is the position.
vec3 At(const engine::VertexBatch& b, int vertex, int offset) {
  const float* v = &b.data[static_cast<size_t>(vertex) * LitVertex::kFloats + static_cast<size_t>(offset)];
  return {v[0], v[1], v[2]};
}

TEST(VertexBaker, GroupsPartsBySlotAndSeeThroughTint) {
  engine::Model m("Racer");
  m.AddPart(MeshFactory::Box(), {0, 0, 0}, vec4(1, 0, 0, 1));                              // slot 0
  m.AddPart(MeshFactory::Sphere(0.5f, 6, 4), {0, 1, 0}, vec4(0, 1, 0, 1));                 // slot 0
  m.AddPart(MeshFactory::Box(), {0, 2, 0}, vec4(1), {0, 0, 0}, {1, 1, 1}, 1);              // slot 1
  m.AddPart(MeshFactory::Box(), {0, 3, 0}, vec4(1, 1, 1, 0.3f), {0, 0, 0}, {1, 1, 1}, 0);  // slot 0, see-through
  auto batches = VertexBaker::FromModel(m);
  // Slot 0 comes first with its opaque batch before its see-through one, then slot 1, although the
  // slot 1 part was added before the see-through part.
  ASSERT_EQ(batches.size(), 3u);
  EXPECT_EQ(batches[0].materialSlot, 0);
  EXPECT_FALSE(batches[0].seeThrough);
  // A box has 12 triangles, or 36 vertices, and the sphere 2 × 6 × 3 = 36 triangles, or 108
  // vertices, giving 144 in one batch.
  EXPECT_EQ(batches[0].vertexCount(), 36 + 2 * 6 * 3 * 3);
  EXPECT_TRUE(batches[1].seeThrough);
  EXPECT_EQ(batches[1].vertexCount(), 36);
  EXPECT_EQ(batches[2].materialSlot, 1);
  // Tints ride in the vertices: the box's first, the sphere's after it.
  EXPECT_EQ(At(batches[0], 0, LitVertex::kTint), vec3(1, 0, 0));
  EXPECT_EQ(At(batches[0], 36, LitVertex::kTint), vec3(0, 1, 0));
  // The sphere moved up by its offset: its vertices lie around y = 1.
  for (int i = 36; i < batches[0].vertexCount(); ++i)
    EXPECT_NEAR(glm::length(At(batches[0], i, 0) - vec3(0, 1, 0)), 0.5f, 1e-4f);
}

TEST(VertexBaker, TurnsNormalsAndKeepsMirroredPartsOutsideOut) {
  engine::Model m("Mirrored");
  m.AddPart(MeshFactory::Wedge({1, 1, 2}), {0, 0, 0}, vec4(1), {0, 90, 0});             // turned
  m.AddPart(MeshFactory::Wedge({1, 1, 2}), {5, 0, 0}, vec4(1), {0, 0, 0}, {-1, 1, 1});  // mirrored
  m.AddPart(MeshFactory::Box(), {0, 0, 0}, vec4(1));
  auto batches = VertexBaker::FromModel(m);
  ASSERT_EQ(batches.size(), 1u);
  const auto& b = batches[0];
  for (int t = 0; t < b.vertexCount() / 3; ++t) {
    vec3 a = At(b, 3 * t, 0), c1 = At(b, 3 * t + 1, 0), c2 = At(b, 3 * t + 2, 0);
    vec3 n = At(b, 3 * t, LitVertex::kNormal);
    EXPECT_NEAR(glm::length(n), 1.0f, 1e-5f);
    // The winding must agree with the stored normal. A scale of -1 on one axis reverses the
    // winding, so the baker has to swap the vertex order of such a part or this product would be
    // near -1.
    EXPECT_GT(glm::dot(glm::normalize(glm::cross(c1 - a, c2 - a)), n), 0.9999f) << "triangle " << t;
  }
  // The turned wedge rises along +x now (+90 about y turns +z into +x): its slope faces −x, up.
  bool slopeFound = false;
  // The turned wedge was added first, so its eight triangles lead the batch: two for the ends and
  // two for each of three quads.
  for (int t = 0; t < 8; ++t) {
    vec3 n = At(b, 3 * t, LitVertex::kNormal);
    // Picks the slope alone, since the upright sides have y = 0 and the underside points down.
    if (n.y > 0.1f && n.y < 0.99f) {
      EXPECT_LT(n.x, -0.1f);
      slopeFound = true;
    }
  }
  EXPECT_TRUE(slopeFound);
}

TEST(VertexBaker, BlendShapeChangesMoveWithTheirPart) {
  auto mesh = MeshFactory::Box();
  mesh->AddBlendShape("Fat", mesh->MapPositions([](const vec3& p) { return p * vec3(2, 1, 1); }));
  engine::Model m("Fat");
  m.AddPart(mesh, {0, 0, 0}, vec4(1), {0, 90, 0});  // the shape widens world z after the turn
  m.AddPart(MeshFactory::Box(), {3, 0, 0});
  auto batches = VertexBaker::FromModel(m);
  ASSERT_EQ(batches.size(), 1u);
  EXPECT_EQ(batches[0].shapeCount, 1);
  for (int i = 0; i < 36; ++i) {
    vec3 p = At(batches[0], i, 0), d = At(batches[0], i, LitVertex::kShapes);
    EXPECT_NEAR(d.x, 0.0f, 1e-5f);
    // Before the turn the shape adds p.x to x. A turn of +90 about y sends x to -z, so a corner at
    // local x = 0.5 lands at z = -0.5 and its change is also -0.5.
    EXPECT_NEAR(d.z, p.z, 1e-5f) << "the shape doubles z";
  }
  // A part without the shape still gets the batch's shape floats, filled with zeros.
  for (int i = 36; i < 72; ++i) EXPECT_EQ(At(batches[0], i, LitVertex::kShapes), vec3(0)) << "the plain box";
}

TEST(VertexBaker, SignatureFollowsEditsOfTheModelAndItsMeshes) {
  auto mesh = MeshFactory::Box();
  engine::Model m("M");
  m.AddPart(mesh, {0, 0, 0});
  const uint64_t a = m.signature();
  m.SetPartColor(0, vec4(1, 0, 0, 1));
  const uint64_t b = m.signature();
  EXPECT_NE(a, b);
  // The mesh is edited through the test's own pointer, after the model took it. The model's
  // signature must still change, even though this shape has the same positions as the mesh.
  mesh->AddBlendShape("S", mesh->positions());
  EXPECT_NE(m.signature(), b);
  EXPECT_EQ(m.part(0).color, vec4(1, 0, 0, 1));
}

}  // namespace
