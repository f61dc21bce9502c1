// The animals' pictograms: in the UI atlas as the game hands them in, on signs, and in the
// same colour as the animals' models.
#include "content/hud/AnimalIcons.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/hud/FoodPictures.h"
#include "content/models/AnimalColors.h"
#include "content/models/Shapes.h"
#include "content/models/SkinLooks.h"
#include "engine/core/World.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/SpriteAtlas.h"
#include "racers/FormTuningTable.h"
#include "tests/support/LogCapture.h"

namespace content {
namespace {

using engine::Canvas2D;
using engine::SpriteAtlas;

// A picture boiled down to two numbers that can be compared. Both stay zero when no pixel is
// opaque.
struct Coverage {
  double opaque = 0;     // fraction of pixels with alpha > 0.5
  glm::vec3 mean{0.0f};  // mean colour of those pixels
};

// The two results have different bases: `opaque` is a share of all pixels, `mean` an average over
// the opaque ones alone, so the empty margin does not darken the colour. With 32 of 64 pixels
// opaque, `opaque` is 0.5 and the colour sum is divided by 32.
Coverage Measure(const engine::Texture& t) {
  Coverage c;
  int n = 0;
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) {
      glm::vec4 p = t.PixelAt(x, y);
      if (p.w > 0.5f) c.mean += glm::vec3(p), ++n;
    }
  c.opaque = static_cast<double>(n) / (t.width() * t.height());
  // A fully transparent picture would otherwise divide zero by zero and give a colour that fails
  // every comparison.
  if (n) c.mean /= static_cast<float>(n);
  return c;
}

// Built on the first call and kept until the program ends, so sprite pointers taken from it stay
// valid across tests.
const SpriteAtlas& Atlas() {
  static const SpriteAtlas atlas(AnimalIcons::AtlasSprites());  // painting takes a moment; shared
  return atlas;
}

TEST(AnimalIcons, EveryAnimalHasAnAtlasSprite) {
  ASSERT_EQ(AnimalIcons::Names().size(), static_cast<size_t>(kAnimalCount));
  for (const auto& a : AnimalIcons::Names()) {
    const SpriteAtlas::Sprite* s = Atlas().Find(a);
    ASSERT_NE(s, nullptr) << a;
    EXPECT_EQ(s->size, glm::ivec2(128)) << a;
    EXPECT_EQ(s->border, 0.0f) << a;
  }
  EXPECT_NE(Atlas().Find("button"), nullptr) << "the engine's own sprites stay";
}

// Every animal's three food pictures are in the atlas, painted, and its two foods differ.
TEST(AnimalIcons, EveryAnimalsFoodsArePaintedInTheAtlas) {
  for (int i = 0; i < kAnimalCount; ++i) {
    const auto foods = FoodPictures::ForAnimal(static_cast<Animals>(i));
    SCOPED_TRACE(AnimalIcons::Names()[static_cast<size_t>(i)]);
    // Must stop the test here on failure, since the next lines index slots 0 to 2.
    ASSERT_EQ(foods.size(), 3u);
    EXPECT_NE(foods[0], foods[1]);
    EXPECT_EQ(foods[2], FoodPictures::kMysteryFood);
    for (const std::string& food : foods) {
      auto tex = Atlas().Extract(food);
      ASSERT_TRUE(tex) << food << " is not in the atlas";
      const Coverage c = Measure(*tex);
      EXPECT_GT(c.opaque, 0.15) << food;
      EXPECT_LT(c.opaque, 0.85) << food;
    }
  }
}

// Packs an atlas of its own instead of using Atlas(): the shared one may already have been built
// by an earlier test, and warnings raised while packing it would have missed this log capture.
TEST(AnimalIcons, EverySkinPreviewIsPackedAtFullSize) {
  support::LogCapture log;
  const SpriteAtlas atlas(AnimalIcons::AtlasSprites());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << log.Text();
  // The inner loop starts at skin 1, so skin 0 is not looked up as a preview.
  for (int a = 0; a < kAnimalCount; ++a)
    for (int skin = 1; skin < SkinLooks::kSkins; ++skin) {
      const std::string name = SkinLooks::PreviewName(static_cast<Animals>(a), skin);
      const SpriteAtlas::Sprite* s = atlas.Find(name);
      ASSERT_NE(s, nullptr) << name;
      EXPECT_EQ(s->size, glm::ivec2(SkinLooks::kPreviewSize)) << name;
    }
}

// Works in two passes: the first measures each icon and checks it alone, the second compares each
// pair once, as j starts above i.
TEST(AnimalIcons, AnimalIconsAreSolidPicturesInTheirOwnColours) {
  const auto& animals = AnimalIcons::Names();
  std::vector<Coverage> all;
  for (const auto& a : animals) {
    auto tex = Atlas().Extract(a);
    ASSERT_TRUE(tex) << a;
    Coverage c = Measure(*tex);
    // A pictogram: neither a speck nor a filled square.
    EXPECT_GT(c.opaque, 0.2) << a;
    EXPECT_LT(c.opaque, 0.85) << a;
    // A clear margin: the corner pixels are empty.
    EXPECT_LT(tex->PixelAt(0, 0).w, 0.05f) << a;
    EXPECT_LT(tex->PixelAt(tex->width() - 1, tex->height() - 1).w, 0.05f) << a;
    all.push_back(c);
  }
  // Told apart at a glance: no two icons share their look (coverage and mean colour).
  for (size_t i = 0; i < all.size(); ++i)
    for (size_t j = i + 1; j < all.size(); ++j) {
      float colour = glm::length(all[i].mean - all[j].mean);
      double shape = std::abs(all[i].opaque - all[j].opaque);
      // One clear difference is enough. Two icons of equal coverage pass with mean colours (0.5,
      // 0.5, 0.5) and (0.5, 0.5, 0.6), whose distance is 0.1; at a distance of 0.05 their coverage
      // would have to differ by more than 0.08.
      EXPECT_TRUE(colour > 0.08f || shape > 0.08) << animals[i] << " looks like " << animals[j];
    }
}

TEST(AnimalIcons, AnimalColourDominatesItsIcon) {
  const auto colors = AnimalColors::Load();
  for (size_t i = 0; i < AnimalIcons::Names().size(); ++i) {
    const std::string& a = AnimalIcons::Names()[i];
    auto tex = Atlas().Extract(a);
    // Names() and the colour list are matched by index, so both must keep the same animal order.
    // Alpha is dropped because only the hue and brightness are compared.
    const glm::vec3 main(colors[i]);
    int close = 0, opaque = 0;
    for (int y = 0; y < tex->height(); ++y)
      for (int x = 0; x < tex->width(); ++x) {
        glm::vec4 p = tex->PixelAt(x, y);
        // Partly transparent pixels count neither for nor against the body colour.
        if (p.w < 0.99f) continue;
        ++opaque;
        if (glm::length(glm::vec3(p) - main) < 0.05f) ++close;
      }
    // Strictly more than a fifth must match: of 1000 opaque pixels at least 201. An icon without
    // opaque pixels fails as well, since 0 is not greater than 0.
    EXPECT_GT(close, opaque / 5) << a << ": its colour covers too little of it";
  }
}

// The colours are compared exactly, not within a tolerance: the list and the shapes must carry the
// table's own values, so a copy typed in by hand and slightly off would fail.
TEST(AnimalIcons, IconsSignsAndModelsShareTheFormTablesColours) {
  const std::optional<FormTuningTable> forms = FormTuningTable::Load();
  ASSERT_TRUE(forms);
  const auto colors = AnimalColors::Load();
  engine::World world;
  Shapes& shapes = Shapes::Of(world);
  for (int i = 0; i < kAnimalCount; ++i) {
    const auto animal = static_cast<Animals>(i);
    EXPECT_EQ(colors[static_cast<size_t>(i)], (*forms)[animal].bodyColor) << i;
    EXPECT_EQ(shapes.Form(animal).bodyColor, colors[static_cast<size_t>(i)]) << i;
  }
  // With no table every animal is the same grey, models and icons alike.
  for (const glm::vec4& c : AnimalColors::Of(std::nullopt)) EXPECT_EQ(c, AnimalColors::kFallback);
}

TEST(AnimalIcons, AnIconPaintedAgainMatchesItsBackgroundAnimalAndColour) {
  const glm::vec4 sand{0.8f, 0.7f, 0.4f, 1.0f};
  const glm::vec4 mud{0.4f, 0.3f, 0.2f, 1.0f};
  const glm::vec4 grey{0.5f, 0.5f, 0.55f, 1.0f};
  // All canvases share one size and scale, so their bytes can be compared directly. Each later
  // picture changes one argument of `first`, which ties a difference to that argument; `again`
  // changes none and so checks that painting is repeatable.
  const auto paint = [](const std::string& animal, const glm::vec4& body, const glm::vec4& ground) {
    Canvas2D canvas(48, 48, 100.0f);
    canvas.Fill(ground);
    EXPECT_TRUE(AnimalIcons::Paint(animal, body, canvas));
    return canvas;
  };
  const Canvas2D first = paint("Elephant", grey, sand);
  const Canvas2D onMud = paint("Elephant", grey, mud);
  const Canvas2D other = paint("Monkey", grey, sand);
  const Canvas2D recoloured = paint("Elephant", sand, sand);
  const Canvas2D again = paint("Elephant", grey, sand);
  EXPECT_EQ(again.Rgba8(), first.Rgba8());
  // A corner the icon leaves alone shows the background it was painted on.
  EXPECT_EQ(first.PixelAt(0, 0), sand);
  EXPECT_EQ(onMud.PixelAt(0, 0), mud);
  EXPECT_NE(other.Rgba8(), first.Rgba8());
  EXPECT_NE(recoloured.Rgba8(), first.Rgba8());
  // This canvas is never filled, so its centre must still be fully transparent after an unknown
  // name is turned down.
  Canvas2D unknown(48, 48, 100.0f);
  EXPECT_FALSE(AnimalIcons::Paint("Nobody", grey, unknown));
  EXPECT_EQ(unknown.PixelAt(24, 24), glm::vec4(0.0f));
}

}  // namespace
}  // namespace content
