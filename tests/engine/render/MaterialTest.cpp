/*
 * Checks how a material stores its named properties and when mesh renderers share a material or
 * own one. SetSharedMaterial gives several renderers the same object, so a change reaches them
 * all; the first call of material() or materials() swaps in a copy for that renderer alone.
 * Renderers are made in the fixture's world, one per named object. The other tests cover blend
 * shape weights, world bounds and the refusal of pixel data that does not fit its size.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/Texture.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Material;
using engine::MeshRenderer;
using glm::vec4;

// The stderr switch is global. gtest runs TearDown even after a failed ASSERT, so it is put back
// in that case too.
class MaterialTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::SetStderrEnabled(false); }
  void TearDown() override { engine::Log::SetStderrEnabled(true); }

  MeshRenderer& Renderer(const char* name) {
    auto& r = world.CreateObject(name).AddComponent<MeshRenderer>();
    r.SetMesh(engine::MeshFactory::Box());
    return r;
  }

  engine::World world{1};
};

TEST_F(MaterialTest, PropertiesByNameWithDefaults) {
  Material m("Track");
  EXPECT_EQ(m.GetColor("_Color"), vec4(1.0f));  // unset reads white
  EXPECT_FALSE(m.HasColor("_Color"));
  // The named property and the unnamed color() are the same value, and an alpha below 1 is what
  // makes the material transparent.
  m.SetColor("_Color", {0.5849056f, 0.323878f, 0.0f, 0.3f});
  EXPECT_EQ(m.color(), vec4(0.5849056f, 0.323878f, 0.0f, 0.3f));
  EXPECT_TRUE(m.transparent());
  m.SetColor(vec4(0.2f, 0.3f, 0.4f, 1.0f));
  EXPECT_FALSE(m.transparent());
  EXPECT_EQ(m.GetTexture("_MainTex"), nullptr);
  auto tex = engine::Texture::Solid({1, 0, 0, 1});
  m.SetTexture("_ShadowTex", tex);
  EXPECT_EQ(m.GetTexture("_ShadowTex"), tex);
  EXPECT_EQ(m.mainTexture(), nullptr);
  // Setting null clears the entry, so it reads like one that was never set.
  m.SetTexture("_ShadowTex", nullptr);
  EXPECT_EQ(m.GetTexture("_ShadowTex"), nullptr);
  EXPECT_EQ(m.GetTextureScale("_MainTex"), glm::vec2(1.0f));
  // Setting the offset alone must leave the scale at 1; a scale of 0 would squeeze the picture to
  // a single point.
  m.SetTextureOffset("_MainTex", {0.25f, 0.5f});
  EXPECT_EQ(m.GetTextureScale("_MainTex"), glm::vec2(1.0f));
  EXPECT_EQ(m.GetTextureOffset("_MainTex"), glm::vec2(0.25f, 0.5f));
  EXPECT_EQ(m.GetFloat("_WorldUV"), 0.0f);
}

TEST_F(MaterialTest, CloneCopiesColoursAndSharesPictures) {
  auto tex = engine::Texture::Solid({0, 1, 0, 1});
  auto a = Material::Create("A", {1, 0, 0, 1});
  a->SetTexture("_MainTex", tex);
  auto b = a->Clone();
  b->SetColor({0, 0, 1, 1});
  EXPECT_EQ(a->color(), vec4(1, 0, 0, 1));
  // Compares pointers: the clone refers to the same picture, while its colour is its own.
  EXPECT_EQ(b->mainTexture(), tex);
}

TEST_F(MaterialTest, SharedMaterialChangesEveryRendererUsingIt) {
  auto track = Material::Create("Track", {1, 1, 1, 1});
  MeshRenderer& a = Renderer("a");
  MeshRenderer& b = Renderer("b");
  a.SetSharedMaterial(track);
  b.SetSharedMaterial(track);
  a.sharedMaterial()->SetColor({0, 1, 0, 1});
  EXPECT_EQ(b.sharedMaterial()->color(), vec4(0, 1, 0, 1));
  EXPECT_EQ(a.sharedMaterial(), b.sharedMaterial());
}

TEST_F(MaterialTest, MaterialIsOwnCopyMadeOnFirstAccess) {
  auto shared = Material::Create("Body", {1, 1, 1, 1});
  MeshRenderer& a = Renderer("a");
  MeshRenderer& b = Renderer("b");
  a.SetSharedMaterial(shared);
  b.SetSharedMaterial(shared);

  auto own = a.material();
  EXPECT_NE(own, shared);
  EXPECT_EQ(a.material(), own) << "the copy is made once";
  EXPECT_EQ(a.sharedMaterial(), own) << "after the copy, the renderer's material is its own";
  own->SetColor({1, 0, 0, 1});
  EXPECT_EQ(shared->color(), vec4(1, 1, 1, 1));
  EXPECT_EQ(b.sharedMaterial()->color(), vec4(1, 1, 1, 1));
  // The link is cut in both directions: the copy's red did not reach `shared`, and this blue must
  // not reach the copy.
  shared->SetColor({0, 0, 1, 1});
  EXPECT_EQ(a.material()->color(), vec4(1, 0, 0, 1)) << "the shared one no longer reaches the copy";

  // Setting a shared material again makes it shared again.
  a.SetSharedMaterial(shared);
  // The earlier copy was dropped by the set, so this call makes a new one from `shared`.
  EXPECT_NE(a.material(), shared);
}

TEST_F(MaterialTest, MaterialsCopiesEverySlotOfAModel) {
  auto model = std::make_shared<engine::Model>("Gorilla");
  model->AddPart(engine::MeshFactory::Box(), {0, 0, 0}, vec4(1), {0, 0, 0}, {1, 1, 1}, 0);
  // Slot 1 is skipped on purpose. The count is the highest slot plus one, so 3 and not 2.
  model->AddPart(engine::MeshFactory::Sphere(), {0, 1, 0}, vec4(1), {0, 0, 0}, {1, 1, 1}, 2);
  EXPECT_EQ(model->materialSlotCount(), 3);
  auto& r = world.CreateObject("g").AddComponent<MeshRenderer>();
  r.SetModel(model);
  auto m0 = Material::Create("m0", vec4(1));
  auto m1 = Material::Create("m1", vec4(1));
  // Two materials for three slots, which leaves slot 2 empty until materials() fills it.
  r.SetSharedMaterials({m0, m1});
  const auto& own = r.materials();
  ASSERT_EQ(own.size(), 3u);
  EXPECT_NE(own[0], m0);
  EXPECT_NE(own[1], m1);
  ASSERT_NE(own[2], nullptr) << "a slot without a material gets a fresh one";
  own[2]->SetColor({0.7521325f, 0, 0, 1});
  // The edit made through the list is seen here, so both give the same material object.
  EXPECT_EQ(r.materialForSlot(2)->color(), vec4(0.7521325f, 0, 0, 1));
  EXPECT_EQ(m1->color(), vec4(1));
  EXPECT_EQ(r.materialForSlot(7), nullptr);
}

TEST_F(MaterialTest, MaterialWithoutAnyGivesADefault) {
  MeshRenderer& a = Renderer("a");
  EXPECT_EQ(a.sharedMaterial(), nullptr);
  // Reading the shared material gives null, but asking for an own one creates it, so callers can
  // set a colour straight away.
  ASSERT_NE(a.material(), nullptr);
  EXPECT_EQ(a.material()->color(), vec4(1.0f));
}

TEST_F(MaterialTest, BlendShapeWeightsClampAndRejectBadIndexes) {
  support::LogCapture log;
  MeshRenderer& r = Renderer("fat");
  EXPECT_EQ(r.GetBlendShapeWeight(0), 0.0f);
  r.SetBlendShapeWeight(0, 40.0f);
  EXPECT_EQ(r.GetBlendShapeWeight(0), 40.0f);
  // Weights are kept within 0 to 100, so 130 is stored as 100 and -5 as 0, without an error.
  r.SetBlendShapeWeight(0, 130.0f);
  EXPECT_EQ(r.GetBlendShapeWeight(0), 100.0f);
  r.SetBlendShapeWeight(1, -5.0f);
  EXPECT_EQ(r.GetBlendShapeWeight(1), 0.0f);
  // -1 and kMaxBlendShapes lie just outside the valid indexes at either end. Each logs an error
  // and changes nothing.
  r.SetBlendShapeWeight(-1, 50.0f);
  r.SetBlendShapeWeight(engine::Mesh::kMaxBlendShapes, 50.0f);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
  // The list reaches only to the highest valid index set, 1, so the refused calls did not lengthen
  // it.
  EXPECT_EQ(r.blendShapeWeights().size(), 2u);
}

TEST_F(MaterialTest, WorldBoundsFollowTheTransform) {
  MeshRenderer& r = Renderer("box");
  r.transform().SetPosition({10, 0, 0});
  r.transform().SetLocalScale({2, 4, 2});
  auto b = r.worldBounds();
  // The box is one unit wide and centred on its origin. Scaled by 2 it reaches 1 to each side, so
  // its low x is 10 - 1 = 9; scaled by 4 in y, its top is at 2.
  EXPECT_NEAR(b.min.x, 9.0f, 1e-5f);
  EXPECT_NEAR(b.max.y, 2.0f, 1e-5f);
  r.SetMesh(nullptr);
  EXPECT_TRUE(r.worldBounds().empty());
}

TEST(Texture, WrongByteCountIsRefusedWithAnError) {
  engine::Log::SetStderrEnabled(false);
  support::LogCapture log;
  // 2 x 2 pixels of four bytes need 16, one more than is given.
  EXPECT_EQ(engine::Texture::FromPixels(2, 2, std::vector<uint8_t>(15)), nullptr);
  EXPECT_EQ(engine::Texture::FromPixels(0, 0, {}), nullptr);
  auto t = engine::Texture::FromPixels(1, 2, {255, 0, 0, 255, 0, 0, 255, 128});
  ASSERT_TRUE(t);
  // One pixel per row, so row 1 starts at byte 4 and reads 0, 0, 255, 128.
  EXPECT_EQ(t->PixelAt(0, 1), vec4(0, 0, 1, 128.0f / 255.0f));
  const uint64_t v = t->version();
  // A refused call must leave the version alone, or whoever compares versions would take the
  // picture for changed.
  EXPECT_FALSE(t->SetPixels(3, 3, {1, 2, 3}));
  EXPECT_EQ(t->version(), v);
  EXPECT_TRUE(t->SetPixels(1, 1, {1, 2, 3, 4}));
  EXPECT_GT(t->version(), v);
  // One for each refusal: the 15 bytes, the zero size, and the 3 bytes offered for 3 x 3.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
  engine::Log::SetStderrEnabled(true);
}

}  // namespace
