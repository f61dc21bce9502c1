// Pictures and models made on first read: nothing is made before, it is made once, and what is
// read is what an eager build gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/Model.h"
#include "engine/render/Texture.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Model;
using engine::Texture;

// Four bytes per pixel, row after row. For 4 x 2 the values run from 0 to 31 * 7 = 217 without a
// repeat, so a misplaced byte would show in a comparison.
std::vector<uint8_t> Gradient(int w, int h) {
  std::vector<uint8_t> px(static_cast<size_t>(w * h * 4));
  for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(i * 7u);
  return px;
}

TEST(DeferredTexture, PaintsOnceOnFirstReadOfItsPixels) {
  const struct {
    const char* name;
    void (*read)(const Texture&);
  } kReads[] = {
      {"pixels", [](const Texture& t) { (void)t.pixels(); }},
      {"PixelAt", [](const Texture& t) { (void)t.PixelAt(1, 1); }},
  };
  // Every read gets a new texture, so each is shown to trigger the painting by itself.
  for (const auto& k : kReads) {
    int painted = 0;
    // The painter holds `painted` by reference and runs later, so the counter must live as long as
    // the texture may still be read.
    auto texture = Texture::Deferred(4, 2, {engine::TextureFilter::Nearest, engine::TextureWrap::Clamp, false}, [&] {
      ++painted;
      return Gradient(4, 2);
    });
    ASSERT_TRUE(texture) << k.name;
    EXPECT_EQ(texture->width(), 4) << k.name;
    EXPECT_EQ(texture->height(), 2) << k.name;
    EXPECT_EQ(texture->options().filter, engine::TextureFilter::Nearest) << k.name;
    EXPECT_EQ(texture->version(), 1u) << k.name;
    EXPECT_EQ(painted, 0) << k.name << ": nothing is painted before a read";
    k.read(*texture);
    // The second read must find the stored pixels and not call the painter again.
    k.read(*texture);
    EXPECT_EQ(painted, 1) << k.name;
    const auto eager = Texture::FromPixels(4, 2, Gradient(4, 2));
    EXPECT_EQ(texture->pixels(), eager->pixels()) << k.name;
    EXPECT_EQ(texture->PixelAt(3, 1), eager->PixelAt(3, 1)) << k.name;
    EXPECT_EQ(texture->version(), 1u) << k.name << ": painting is not a change";
  }
}

TEST(DeferredTexture, NewPixelsBeforeAReadReplaceThePainting) {
  int painted = 0;
  auto texture = Texture::Deferred(2, 2, {}, [&] {
    ++painted;
    return Gradient(2, 2);
  });
  // The new picture may have another size than the one announced. It drops the painter for good
  // and counts as a change, so the version goes from 1 to 2.
  ASSERT_TRUE(texture->SetPixels(1, 1, {9, 8, 7, 6}));
  EXPECT_EQ(texture->pixels(), (std::vector<uint8_t>{9, 8, 7, 6}));
  EXPECT_EQ(painted, 0);
  EXPECT_EQ(texture->version(), 2u);
}

TEST(DeferredTexture, BadSizesAndPaintingsAreLogged) {
  engine::Log::SetStderrEnabled(false);
  support::LogCapture sink;
  EXPECT_EQ(Texture::Deferred(0, 4, {}, [] { return Gradient(1, 1); }), nullptr);
  EXPECT_EQ(Texture::Deferred(4, 4, {}, nullptr), nullptr);
  // A painter's byte count is known only once it has run, so this texture is created without an
  // error. 2 x 2 needs 16 bytes and the painter gives 4.
  auto shortPainting = Texture::Deferred(2, 2, {}, [] { return Gradient(1, 1); });
  ASSERT_TRUE(shortPainting);
  EXPECT_EQ(sink.Count(engine::LogLevel::Error), 2) << "the bad sizes";
  EXPECT_EQ(shortPainting->pixels(), std::vector<uint8_t>(16, 0)) << "a wrong painting leaves it transparent";
  (void)shortPainting->PixelAt(0, 0);
  EXPECT_EQ(sink.Count(engine::LogLevel::Error), 3) << "and the wrong painting, once";
  sink.Stop();
  engine::Log::SetStderrEnabled(true);
}

// The second part names slot 1, which makes the slot count 2. The first is moved, turned and
// scaled, so a lost transform would show in the matrices and bounds.
void AddTwo(Model& m) {
  m.AddPart(engine::MeshFactory::Box(), {1, 2, 3}, {1, 0, 0, 1}, {10, 20, 30}, {2, 2, 2});
  m.AddPart(engine::MeshFactory::Box(), {-1, 0, 0}, glm::vec4(1.0f), glm::vec3(0.0f), glm::vec3(1.0f), 1);
}

TEST(DeferredModel, BuildsOnceOnFirstReadOrChange) {
  const struct {
    const char* name;
    void (*use)(Model&);
  } kUses[] = {
      {"parts", [](Model& m) { (void)m.parts(); }},
      {"partCount", [](Model& m) { (void)m.partCount(); }},
      {"bounds", [](Model& m) { (void)m.bounds(); }},
      {"materialSlotCount", [](Model& m) { (void)m.materialSlotCount(); }},
      {"triangleCount", [](Model& m) { (void)m.triangleCount(); }},
      {"signature", [](Model& m) { (void)m.signature(); }},
      {"SetPartColor", [](Model& m) { m.SetPartColor(0, glm::vec4(0.5f)); }},
      {"AddPart", [](Model& m) { m.AddPart(engine::MeshFactory::Box(), glm::vec3(0.0f)); }},
  };
  for (const auto& k : kUses) {
    int built = 0;
    // The builder calls AddPart on the model being built, and AddPart is itself one of the uses
    // that start a build. The model must therefore not start again from inside its own builder, or
    // `built` would pass 1.
    auto model = Model::Deferred("Later", [&built](Model& m) {
      ++built;
      AddTwo(m);
    });
    EXPECT_EQ(model->name(), "Later");
    EXPECT_EQ(built, 0) << k.name << ": nothing is built before a use";
    k.use(*model);
    k.use(*model);
    EXPECT_EQ(built, 1) << k.name;
    // At least 2, because the AddPart case adds one part per use and ends with 4.
    EXPECT_GE(model->partCount(), 2) << k.name;
  }
}

TEST(DeferredModel, ReadsAsTheEagerModel) {
  Model eager("Now");
  AddTwo(eager);
  auto later = Model::Deferred("Later", AddTwo);
  // Stops the test on a mismatch, since the loop indexes both models by the same count.
  ASSERT_EQ(later->partCount(), eager.partCount());
  for (int i = 0; i < eager.partCount(); ++i) {
    EXPECT_EQ(later->part(i).local, eager.part(i).local);
    EXPECT_EQ(later->part(i).color, eager.part(i).color);
    EXPECT_EQ(later->part(i).materialSlot, eager.part(i).materialSlot);
  }
  EXPECT_EQ(later->materialSlotCount(), 2);
  EXPECT_EQ(later->bounds().min, eager.bounds().min);
  EXPECT_EQ(later->bounds().max, eager.bounds().max);
  // Parts added after the build come after the built ones.
  later->AddPart(engine::MeshFactory::Box(), {5, 5, 5});
  EXPECT_EQ(later->partCount(), 3);
  // glm matrices are stored by column, so column 3 holds the translation.
  EXPECT_EQ(later->part(2).local[3], glm::vec4(5, 5, 5, 1));
}

}  // namespace
