// Patterns and pictures made once a run are handed out again: the copies must be exactly what a
// fresh painting would give, and a change of any input must give a fresh painting.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Canvas2D.h"
#include "engine/render/PaintedPictures.h"
#include "engine/render/ProceduralTextures.h"

namespace {

using engine::Canvas2D;
using engine::ProceduralTextures;
using engine::Texture;

using Make = std::function<std::shared_ptr<Texture>()>;

const glm::vec4 kSand{0.8f, 0.7f, 0.4f, 1.0f};
const glm::vec4 kMud{0.4f, 0.3f, 0.2f, 1.0f};

// Each row makes its base picture twice and a variant with one input changed once. The second base
// call may be served from what the first one made, so equal pixels show the reuse is faithful,
// while differing pixels show that the changed input was not overlooked. A new parameter of a
// pattern needs a row here.
TEST(PictureReuse, EveryInputOfAPatternTellsItsPicturesApart) {
  const struct {
    const char* name;
    // Held as functions so that the order of making is set by the loop, base first and variant
    // last.
    Make base;
    Make changed;  // one input differs
  } kCases[] = {
      {"speckle seed", [] { return ProceduralTextures::Speckles(32, kSand, kMud, 6, 0.1f, 7); },
       [] { return ProceduralTextures::Speckles(32, kSand, kMud, 6, 0.1f, 8); }},
      {"speckle radius", [] { return ProceduralTextures::Speckles(32, kSand, kMud, 6, 0.1f, 7); },
       [] { return ProceduralTextures::Speckles(32, kSand, kMud, 6, 0.12f, 7); }},
      {"speckle count", [] { return ProceduralTextures::Speckles(32, kSand, kMud, 6, 0.1f, 7); },
       [] { return ProceduralTextures::Speckles(32, kSand, kMud, 7, 0.1f, 7); }},
      {"speckle spot colour", [] { return ProceduralTextures::Speckles(32, kSand, kMud, 6, 0.1f, 7); },
       [] { return ProceduralTextures::Speckles(32, kSand, glm::vec4(0.4f, 0.3f, 0.25f, 1.0f), 6, 0.1f, 7); }},
      {"stripe colour", [] { return ProceduralTextures::Stripes(32, kSand, kMud, 4); },
       [] { return ProceduralTextures::Stripes(32, kMud, kSand, 4); }},
      {"stripe count", [] { return ProceduralTextures::Stripes(32, kSand, kMud, 4); },
       [] { return ProceduralTextures::Stripes(32, kSand, kMud, 5); }},
      {"wave rows", [] { return ProceduralTextures::Waves(32, kSand, kMud, 4); },
       [] { return ProceduralTextures::Waves(32, kSand, kMud, 3); }},
      {"checker cells", [] { return ProceduralTextures::Checker(16, kSand, kMud, 4); },
       [] { return ProceduralTextures::Checker(16, kSand, kMud, 2); }},
      {"disc hardness", [] { return ProceduralTextures::SoftDisc(32, 0.35f); },
       [] { return ProceduralTextures::SoftDisc(32, 0.6f); }},
  };
  for (const auto& k : kCases) {
    const auto first = k.base();
    const auto again = k.base();
    const auto other = k.changed();
    // All three are dereferenced below, so a null ends the test with the row's name.
    ASSERT_TRUE(first && again && other) << k.name;
    // Different objects with equal pixels: reuse covers the picture's content, not the texture
    // object handed out.
    EXPECT_NE(first.get(), again.get()) << k.name << ": each asker gets a texture of its own";
    EXPECT_EQ(first->pixels(), again->pixels()) << k.name;
    EXPECT_NE(first->pixels(), other->pixels()) << k.name;
  }
  // The same recipe at another size is another picture.
  EXPECT_EQ(ProceduralTextures::Speckles(16, kSand, kMud, 6, 0.1f, 7)->width(), 16);
}

// Counts how often the painter really runs. A repeat with the same key on an equal canvas must not
// run it, yet must leave the same pixels.
TEST(PictureReuse, APaintingIsCopiedOnlyForItsKeyOnAnEqualCanvas) {
  int painted = 0;
  const auto paint = [&painted](std::string_view key, const glm::vec4& ground) {
    Canvas2D canvas(48, 48, 100.0f);
    // The ground goes on before Paint is called, so it is part of the canvas state that a kept
    // painting has to match.
    canvas.Fill(ground);
    engine::PaintedPictures::Paint(key, canvas, [&painted](Canvas2D& c) {
      // Counts real paintings only; a copied picture leaves the number as it was.
      ++painted;
      c.Circle({50, 50}, 20, glm::vec4(1, 0, 0, 1));
    });
    return canvas;
  };
  const Canvas2D first = paint("reuse test dot", kSand);
  const Canvas2D again = paint("reuse test dot", kSand);
  EXPECT_EQ(painted, 1);
  EXPECT_EQ(again.Rgba8(), first.Rgba8());
  // Another background or another key is painted afresh.
  const Canvas2D onMud = paint("reuse test dot", kMud);
  // The returned canvas is not needed, only the count: one painting for the first dot, one on mud,
  // one for the new key.
  paint("reuse test other dot", kSand);
  EXPECT_EQ(painted, 3);
  // At 48 pixels for 100 units the dot is centred on pixel 24 with a radius of 9.6 pixels. The
  // corner therefore still shows the ground and the middle shows the dot, which proves the sand
  // version was not copied over the mud.
  EXPECT_EQ(onMud.PixelAt(0, 0), kMud);
  EXPECT_EQ(onMud.PixelAt(24, 24), glm::vec4(1, 0, 0, 1));
}

// Out-of-range input is clamped to 0 or 255, infinities included, and NaN becomes 0.
TEST(PictureReuse, ComponentsBecomeBytesRoundedHalfAwayFromZero) {
  const struct {
    float unit;
    int byte;
  } kCases[] = {
      {0.0f, 0},
      {-0.5f, 0},
      {1.0f, 255},
      {2.0f, 255},
      {std::numeric_limits<float>::quiet_NaN(), 0},
      {std::numeric_limits<float>::infinity(), 255},
      {-std::numeric_limits<float>::infinity(), 0},
  };
  for (const auto& k : kCases) EXPECT_EQ(Canvas2D::ToByte(k.unit), k.byte) << k.unit;
  // Around every half step, where a rounding done in float would slip.
  for (int step = 0; step < 255; ++step) {
    // The value that lands midway between two bytes: step 0 gives 0.5 / 255, about 0.00196, where
    // the result changes from 0 to 1.
    const float half = (static_cast<float>(step) + 0.5f) / 255.0f;
    // nextafter yields the closest floats below and above, so each threshold is tried on both
    // sides and at the nearest representable midpoint. lround supplies the expected byte, rounding
    // halves away from zero.
    for (float u : {std::nextafter(half, 0.0f), half, std::nextafter(half, 1.0f)})
      ASSERT_EQ(Canvas2D::ToByte(u), std::lround(u * 255.0f)) << u;
  }
}

}  // namespace
