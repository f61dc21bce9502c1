#include <filesystem>
#include <set>

#include "engine/render/Screenshot.h"
#include "tests/render/GlFixture.h"

namespace {

using render_scene::Rgb;

// The scene a player sees at the start of a race, judged by its pixels.
class RenderSceneTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    if (IsSkipped()) return;
    renderer().settings().fog = true;
    renderer().ui().SetSprites(content::AnimalIcons::AtlasSprites());  // the HUD's icons
    render_scene::BuildWorld(world, &racers);
    camera = world.FindObjectOfType<engine::Camera>();
    for (int i = 0; i < 20; ++i) world.Frame(1.0 / 60.0);  // let the dust rise
  }
  engine::PixelImage DrawWithHud(bool label) {
    const glm::vec2 size(window().windowSize());
    renderer().SetUiSource([size, label] { return render_scene::BuildHud(size, label).list; });
    return Draw();
  }

  // The colour a patch shows most: robust against a stray particle or an edge.
  static glm::u8vec4 Patch(const engine::PixelImage& img, glm::ivec2 at) {
    std::vector<std::array<int, 3>> px;
    for (int dy = -3; dy <= 3; ++dy)
      for (int dx = -3; dx <= 3; ++dx) {
        auto p = img.AtFromBottom(at.x + dx, at.y + dy);
        px.push_back({p.x, p.y, p.z});
      }
    std::array<int, 3> med{};
    for (int c = 0; c < 3; ++c) {
      std::vector<int> v;
      for (auto& p : px) v.push_back(p[static_cast<size_t>(c)]);
      std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
      med[static_cast<size_t>(c)] = v[v.size() / 2];
    }
    return {med[0], med[1], med[2], 255};
  }

  std::vector<engine::MeshRenderer*> racers;
  engine::Camera* camera = nullptr;
};

// Hue and saturation without brightness: lighting scales a colour, this keeps what it is.
glm::vec3 Chroma(glm::vec3 c) { return c / std::max({c.x, c.y, c.z, 1e-3f}); }

TEST_F(RenderSceneTest, ScreenshotShowsCourseRacersAndHud) {
  const engine::PixelImage frame = DrawWithHud(true);
  ASSERT_EQ(frame.width, 540);
  ASSERT_EQ(frame.height, 960);

  // Written under the build folder, next to this test program, and read back unchanged.
  const auto png = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "render_scene.png";
  ASSERT_TRUE(engine::Screenshot(renderer()).WritePng(png.string()));
  auto back = engine::PixelImage::ReadPng(png.string());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, frame.width);
  EXPECT_EQ(back->rgba, frame.rgba) << "PNG rows must run top to bottom";
  std::printf("screenshot: %s\n", png.c_str());

  // Far from uniform: many colours, light and dark.
  std::set<int> colours;
  int darkest = 255 * 3, lightest = 0;
  for (size_t i = 0; i < frame.rgba.size(); i += 4) {
    int sum = frame.rgba[i] + frame.rgba[i + 1] + frame.rgba[i + 2];
    darkest = std::min(darkest, sum);
    lightest = std::max(lightest, sum);
    colours.insert((frame.rgba[i] >> 3) << 10 | (frame.rgba[i + 1] >> 3) << 5 | (frame.rgba[i + 2] >> 3));
  }
  EXPECT_GT(colours.size(), 500u);
  EXPECT_LT(darkest, 150);
  EXPECT_GT(lightest, 700);

  // The sky at the top left is the camera's background colour.
  EXPECT_LE(Diff(frame.At(4, 4), glm::ivec3(glm::vec3(render_scene::kSky) * 255.0f + 0.5f)), 3) << frame.At(4, 4);
}

TEST_F(RenderSceneTest, RacersStandInTheirLanesInTheirColours) {
  const engine::PixelImage frame = Draw();
  ASSERT_EQ(racers.size(), 3u);
  std::vector<int> xs;
  for (size_t i = 0; i < racers.size(); ++i) {
    glm::vec3 body = racers[i]->transform().position() + glm::vec3(0, 0.8f, 0);
    glm::ivec2 at = ScreenOf(*camera, body, frame);
    xs.push_back(at.x);
    glm::u8vec4 p = Patch(frame, at);
    SCOPED_TRACE(racers[i]->name());
    if (i == 0) {  // leopard: orange
      EXPECT_GT(p.x, 170) << p;
      EXPECT_GT(p.x - p.z, 90) << p;
    } else if (i == 1) {  // elephant: grey (dust may lighten it)
      EXPECT_LT(std::abs(p.x - p.y), 30) << p;
      EXPECT_LT(std::abs(p.y - p.z), 45) << p;
      EXPECT_GT(p.y, 80) << p;
    } else {  // penguin: nearly black
      EXPECT_LT(std::max({p.x, p.y, p.z}), 90) << p;
    }
  }
  // Left-handed, +x to the right: the leopard's lane at x −2 shows left of the penguin's at +2.
  EXPECT_LT(xs[0] + 60, xs[1]);
  EXPECT_LT(xs[1] + 60, xs[2]);
  EXPECT_GT(renderer().stats().blobShadows, 2);
  EXPECT_GT(renderer().stats().particles, 10);
  EXPECT_EQ(renderer().stats().decals, 1);
}

TEST_F(RenderSceneTest, EachZoneShowsItsSurfaceColour) {
  const engine::PixelImage frame = Draw();
  render_scene::Materials m = render_scene::MakeMaterials();
  struct Candidate {
    const char* name;
    glm::vec3 color;
  };
  const Candidate candidates[] = {
      {"Ground", m.grass->color()}, {"Water", m.water->color()}, {"Ice", m.ice->color()},
      {"Mud", m.mud->color()},      {"Desert", m.sand->color()}, {"Sky", render_scene::kSky},
  };
  // Zones near enough to sample; beyond the desert the trunks and trees stand in front.
  for (const char* zone : {"Ground", "Water", "Ice", "Mud", "Desert"}) {
    int index = 0;
    while (std::string(render_scene::kZones[index].name) != zone) ++index;
    const auto& z = render_scene::kZones[index];
    glm::vec3 center(-1.0f, z.topY, (static_cast<float>(index) + 0.5f) * render_scene::kPieceLength);
    glm::u8vec4 p = Patch(frame, ScreenOf(*camera, center, frame));
    const glm::vec3 seen = Chroma(glm::vec3(p.x, p.y, p.z) / 255.0f);
    const Candidate* best = nullptr;
    float bestDist = 1e9f;
    for (const auto& c : candidates) {
      float d = glm::length(seen - Chroma(c.color));
      if (d < bestDist) bestDist = d, best = &c;
    }
    EXPECT_STREQ(best->name, zone) << "pixel " << p;
  }
}

TEST_F(RenderSceneTest, ButtonsSitAtTheirRectsInTheirColours) {
  const glm::vec2 size(window().windowSize());
  const engine::PixelImage frame = DrawWithHud(true);
  const render_scene::Hud hud = render_scene::BuildHud(size, true);
  ASSERT_EQ(hud.buttons.size(), 15u);
  const auto& animals = content::AnimalIcons::Names();
  for (size_t i = 0; i < hud.buttons.size(); ++i) {
    const auto& b = hud.buttons[i];
    SCOPED_TRACE(animals[i]);
    const glm::ivec3 want = glm::ivec3(glm::vec3(b.color) * 255.0f + 0.5f);
    const int midY = static_cast<int>((b.min.y + b.max.y) * 0.5f);
    // The button's face beside its icon, and just inside its left edge.
    glm::u8vec4 face = frame.AtFromBottom(static_cast<int>(b.min.x + (b.max.x - b.min.x) * 0.1f), midY);
    EXPECT_LE(Diff(face, want), 4) << face;
    // The icon covers the middle.
    glm::u8vec4 middle = frame.AtFromBottom(static_cast<int>((b.min.x + b.max.x) * 0.5f), midY);
    EXPECT_GT(Diff(middle, want), 40) << middle;
    // Just outside the button is not the button.
    glm::u8vec4 outside = frame.AtFromBottom(static_cast<int>(b.min.x) - 3, midY);
    EXPECT_GT(Diff(outside, want), 40) << outside;
  }
}

TEST_F(RenderSceneTest, LabelIsDrawnInsideItsRect) {
  const glm::vec2 size(window().windowSize());
  const engine::PixelImage with = DrawWithHud(true);
  const engine::PixelImage without = DrawWithHud(false);
  const auto label = render_scene::BuildHud(size, true).label;
  ASSERT_TRUE(renderer().ui().fonts().hasCjk());
  int changedInside = 0, changedOutside = 0, white = 0, whiteBefore = 0;
  glm::ivec2 lo(10000), hi(-1);
  for (int y = 0; y < with.height; ++y) {
    for (int x = 0; x < with.width; ++x) {
      glm::u8vec4 a = with.AtFromBottom(x, y), b = without.AtFromBottom(x, y);
      const bool inside = x >= label.min.x && x < label.max.x && y >= label.min.y && y < label.max.y;
      const bool changed = Diff(a, Rgb(b)) > 30;
      (inside ? changedInside : changedOutside) += changed;
      if (inside && std::min({a.x, a.y, a.z}) > 225) {
        ++white;
        lo = glm::min(lo, glm::ivec2(x, y));
        hi = glm::max(hi, glm::ivec2(x, y));
      }
      if (inside && std::min({b.x, b.y, b.z}) > 225) ++whiteBefore;
    }
  }
  EXPECT_GT(changedInside, 800) << "the label's glyphs";
  EXPECT_EQ(changedOutside, 0);
  EXPECT_GT(white, 400) << "white text pixels";
  EXPECT_EQ(whiteBefore, 0);
  // Four glyphs of 44 px, centred in the rect.
  EXPECT_GT(hi.x - lo.x, 4 * 44 - 20);
  EXPECT_LT(hi.x - lo.x, 4 * 44 + 10);
  EXPECT_NEAR((lo.x + hi.x) * 0.5, (label.min.x + label.max.x) * 0.5, 6.0);
  EXPECT_NEAR((lo.y + hi.y) * 0.5, (label.min.y + label.max.y) * 0.5, 8.0);
}

}  // namespace
