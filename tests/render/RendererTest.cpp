/*
 * Draws small scenes through the renderer and compares single pixels and frame counters with
 * values worked out by hand. The usual path is to add a camera and objects, call Draw for an
 * image, project a world point to a pixel with ScreenOf, and read that pixel. Counters describe
 * the latest frame, so a test draws again after a change before it reads them. GroundTest adds a
 * fixed camera and a white floor for the shadow, decal and particle tests.
 */
#include "engine/render/Light.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/ProjectorDecal.h"
#include "engine/render/Screenshot.h"
#include "tests/render/GlFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using glm::ivec3;
using glm::vec3;
using glm::vec4;

const ivec3 kBlack(0, 0, 0);

class RendererTest : public GlTest {};

TEST_F(RendererTest, SharedMaterialRecoloursAllItsRenderersAndACopyOnlyItsOwn) {
  auto& cam = AddCamera({0, 0, -10});
  auto shared = Unlit({1, 0, 0, 1});
  auto& left = AddBox({-2, 0, 0}, vec3(1), shared);
  auto& right = AddBox({2, 0, 0}, vec3(1), shared);
  auto img = Draw();
  // The points lie on the front faces at z = -0.5. The camera and boxes stay put, so these pixels
  // serve for the later frames too.
  const glm::ivec2 l = ScreenOf(cam, {-2, 0, -0.5f}, img), r = ScreenOf(cam, {2, 0, -0.5f}, img);
  EXPECT_EQ(Rgb(img.AtFromBottom(l.x, l.y)), ivec3(255, 0, 0));
  EXPECT_EQ(Rgb(img.AtFromBottom(r.x, r.y)), ivec3(255, 0, 0));

  shared->SetColor({0, 1, 0, 1});
  img = Draw();
  EXPECT_EQ(Rgb(img.AtFromBottom(l.x, l.y)), ivec3(0, 255, 0));
  EXPECT_EQ(Rgb(img.AtFromBottom(r.x, r.y)), ivec3(0, 255, 0));

  // Asking for the renderer's own material separates it from the shared one. The shared colour is
  // changed after that, so a left box that still followed it would turn yellow instead of blue.
  left.material()->SetColor({0, 0, 1, 1});
  shared->SetColor({1, 1, 0, 1});
  img = Draw();
  EXPECT_EQ(Rgb(img.AtFromBottom(l.x, l.y)), ivec3(0, 0, 255));
  EXPECT_EQ(Rgb(img.AtFromBottom(r.x, r.y)), ivec3(255, 255, 0));
  (void)right;
}

TEST_F(RendererTest, PartTintMultipliesTheMaterialAndTexture) {
  auto& cam = AddCamera({0, 0, -10});
  auto model = std::make_shared<engine::Model>("Two");
  model->AddPart(engine::MeshFactory::Box(), {-1.5f, 0, 0}, vec4(1, 0.5f, 0, 1));
  model->AddPart(engine::MeshFactory::Box(), {1.5f, 0, 0}, vec4(1));
  // White leaves the product to the part tint and the texture alone.
  auto mat = Unlit({1, 1, 1, 1});
  // A 2 × 1 texture: left half grey, right half white; the front faces map u across.
  mat->SetTexture("_MainTex", engine::Texture::FromPixels(2, 1, {128, 128, 128, 255, 255, 255, 255, 255},
                                                          {engine::TextureFilter::Nearest}));
  auto& go = world.CreateObject("m");
  auto& r = go.AddComponent<engine::MeshRenderer>();
  r.SetModel(model);
  r.SetSharedMaterial(mat);
  auto img = Draw();
  // The front face (−z) reads left to right on screen, as seen from outside.
  glm::ivec2 a = ScreenOf(cam, {-1.5f - 0.25f, 0, -0.5f}, img), b = ScreenOf(cam, {-1.5f + 0.25f, 0, -0.5f}, img);
  // Grey 128 times the tint (1, 0.5, 0) gives 128, 64, 0. The white half of the texture gives 255,
  // 127.5 rounded to 128, and 0.
  EXPECT_EQ(Rgb(img.AtFromBottom(a.x, a.y)), ivec3(128, 64, 0));
  EXPECT_EQ(Rgb(img.AtFromBottom(b.x, b.y)), ivec3(255, 128, 0));
  // Samples the right half of the second part, where texture, tint and material are all white, so
  // the first part's tint must not have leaked over.
  glm::ivec2 c = ScreenOf(cam, {1.5f + 0.25f, 0, -0.5f}, img);
  EXPECT_EQ(Rgb(img.AtFromBottom(c.x, c.y)), ivec3(255, 255, 255));
}

TEST_F(RendererTest, OneSidedSurfacesShowOnlyTheirFront) {
  // A plane faces +y: seen from above it is there, from below it is culled.
  auto& cam = AddCamera({0, 5, 0}, {90, 0, 0});
  auto& go = world.CreateObject("plane");
  auto& r = go.AddComponent<engine::MeshRenderer>();
  r.SetMesh(engine::MeshFactory::Plane(4, 4));
  r.SetSharedMaterial(Unlit({1, 1, 1, 1}));
  auto img = Draw();
  EXPECT_EQ(Rgb(img.AtFromBottom(img.width / 2, img.height / 2)), ivec3(255, 255, 255));
  // Moves below the plane and looks straight up, so only the culled back could be seen and the
  // black background shows.
  cam.transform().SetPosition({0, -5, 0});
  cam.transform().SetEulerAngles({-90, 0, 0});
  img = Draw();
  EXPECT_EQ(Rgb(img.AtFromBottom(img.width / 2, img.height / 2)), kBlack);
  // Mirrored by a negative scale, it still shows its outside.
  go.transform().SetLocalScale({-1, -1, 1});
  // Negating both x and y amounts to a half turn about z, so the front now points down at the
  // camera.
  img = Draw();
  EXPECT_EQ(Rgb(img.AtFromBottom(img.width / 2, img.height / 2)), ivec3(255, 255, 255));
}

TEST_F(RendererTest, SunLightsFacesTurnedTowardsIt) {
  auto& cam = AddCamera({0, 0, -10});
  auto& sun = world.CreateObject("sun");
  sun.transform().SetEulerAngles({0, 0, 0});  // light travels +z: it hits faces turned to −z
  auto& light = sun.AddComponent<engine::Light>();
  light.color = vec3(1);
  light.intensity = 0.5f;
  light.ambientColor = vec3(0.2f);
  // A plain material is used here instead of the Unlit helper, because the test is about the
  // light's effect.
  AddBox({0, 0, 0}, vec3(2), engine::Material::Create("lit", vec4(1)));
  auto img = Draw();
  // The box is 2 wide, so its front face is at z = -1. Its normal is horizontal and points
  // straight against the light, so n.y is 0 and the sun counts in full.
  glm::ivec2 front = ScreenOf(cam, {0, 0, -1}, img);
  auto p = img.AtFromBottom(front.x, front.y);
  // ambient × (0.72 + 0.36 × (n.y / 2 + 0.5)) + sun: 0.2 × 0.9 + 0.5 = 0.68
  EXPECT_NEAR(p.x, 0.68 * 255, 2.0) << p;
  // Only a difference is checked, so the test does not depend on the exact look of the default
  // sun.
  light.SetEnabled(false);  // the default sun takes over
  auto dflt = Draw().AtFromBottom(front.x, front.y);
  EXPECT_NE(dflt.x, p.x);
}

TEST_F(RendererTest, BlendShapeWeightWidensTheDrawnMesh) {
  auto& cam = AddCamera({0, 0, -20});  // the portrait view is 12 m wide there
  auto mesh = engine::MeshFactory::Box({1, 1, 1});
  // The target shape is three times as wide. The weight is a percentage that moves each vertex
  // along the way: half width 0.5 at 0, 1.0 at 50 and 1.5 at 100.
  mesh->AddBlendShape("Fat", mesh->MapPositions([](const vec3& v) { return v * vec3(3, 1, 1); }));
  auto& thin = AddBox({-2.5f, 0, 0}, vec3(1), Unlit({1, 1, 1, 1}));
  auto& fat = AddBox({2.5f, 0, 0}, vec3(1), Unlit({1, 1, 1, 1}));
  thin.SetMesh(mesh);
  fat.SetMesh(mesh);  // one mesh, weights per renderer
  fat.SetBlendShapeWeight(0, 100);
  auto img = Draw();
  auto at = [&](float x) {
    glm::ivec2 s = ScreenOf(cam, {x, 0, -0.5f}, img);
    return Rgb(img.AtFromBottom(s.x, s.y));
  };
  EXPECT_EQ(at(-2.5f + 1.0f), kBlack) << "unweighted: half a metre wide each side";
  EXPECT_EQ(at(2.5f + 1.0f), ivec3(255)) << "weight 100: a metre and a half";
  fat.SetBlendShapeWeight(0, 50);
  img = Draw();
  // At weight 50 the edge is 1.0 from the centre, so the samples at 0.9 and 1.1 enclose it from
  // both sides.
  EXPECT_EQ(at(2.5f + 0.9f), ivec3(255));
  EXPECT_EQ(at(2.5f + 1.1f), kBlack);
}

TEST_F(RendererTest, SeeThroughMaterialBlendsOverWhatIsBehind) {
  auto& cam = AddCamera({0, 0, -10});
  AddBox({0, 0, 2}, vec3(3), Unlit({1, 0, 0, 1}));
  auto trunk = Unlit({1, 1, 1, 0.5f});
  AddBox({0, 0, -2}, vec3(1), trunk);
  auto img = Draw();
  glm::ivec2 s = ScreenOf(cam, {0, 0, -2.5f}, img);
  auto p = img.AtFromBottom(s.x, s.y);
  EXPECT_NEAR(p.x, 255, 1);
  // Half white over red keeps red at 255 and lifts green from 0 to about 128.
  EXPECT_NEAR(p.y, 128, 2);
  // Alpha 1 on the same material must make the box hide the red one completely, with no new
  // material or renderer.
  trunk->SetColor({1, 1, 1, 1});
  img = Draw();
  EXPECT_EQ(Rgb(img.AtFromBottom(s.x, s.y)), ivec3(255));
}

TEST_F(RendererTest, FogFadesDistantThingsIntoTheBackground) {
  renderer().settings().fog = true;
  renderer().settings().fogStart = 10;
  renderer().settings().fogEnd = 50;
  auto& cam = AddCamera({0, 0, -10}, {0, 0, 0}, vec4(0, 0, 1, 1));
  auto& box = AddBox({0, 0, 0}, vec3(1), Unlit({1, 1, 1, 1}));
  // Draws a new frame on each call and follows the box to its present position, so the counters
  // read afterwards belong to that frame.
  auto centre = [&] {
    auto img = Draw();
    glm::ivec2 s = ScreenOf(cam, box.transform().position(), img);
    return Rgb(img.AtFromBottom(s.x, s.y));
  };
  box.transform().SetPosition({0, 0, -5});  // 4.5 m: clear
  EXPECT_EQ(centre(), ivec3(255, 255, 255));
  box.transform().SetPosition({0, 0, 20});  // 29.5 m: about half way
  ivec3 mid = centre();
  // The fog grows linearly from 10 to 50. At 29.5 it has covered 19.5 / 40 of the way, which
  // leaves red at about 131. Blue stays 255 because the box and the background both have it in
  // full.
  EXPECT_NEAR(mid.x, 255 * (1 - 19.5 / 40), 3);
  EXPECT_EQ(mid.z, 255);
  box.transform().SetPosition({0, 0, 60});  // beyond the fog's end: only the background
  EXPECT_EQ(centre(), ivec3(0, 0, 255));
  EXPECT_EQ(renderer().stats().culled, 1) << "wholly past the fog's end: not drawn at all";
  box.transform().SetPosition({0, 0, 39.8f});  // 49.3 to 50.3 m: its near face is still in the fog
  // The colour is ignored; the call is needed to draw the frame whose counter is checked next.
  centre();
  EXPECT_EQ(renderer().stats().culled, 0);
  // Without fog the same distance must be neither faded nor culled, which shows that the fog
  // caused both.
  renderer().settings().fog = false;
  box.transform().SetPosition({0, 0, 60});
  EXPECT_EQ(centre(), ivec3(255, 255, 255));
  EXPECT_EQ(renderer().stats().culled, 0);
}

TEST_F(RendererTest, ObjectsOutsideTheViewAreCulledAndHiddenOnesSkipped) {
  AddCamera({0, 0, -10});
  AddBox({0, 0, 0}, vec3(1), Unlit(vec4(1)));
  AddBox({0, 0, -20}, vec3(1), Unlit(vec4(1)));  // behind the camera
  AddBox({50, 0, 0}, vec3(1), Unlit(vec4(1)));   // far to the side
  AddBox({0, 2, 0}, vec3(1), Unlit(vec4(1))).SetVisible(false);
  AddBox({0, -2, 0}, vec3(1), Unlit(vec4(1))).SetEnabled(false);
  auto& off = AddBox({0, 4, 0}, vec3(1), Unlit(vec4(1)));
  off.gameObject().SetActive(false);
  Draw();
  // Six boxes are added, but the invisible, disabled and inactive ones are not counted at all. Of
  // the three counted, two are outside the view, which leaves one box of 12 triangles.
  EXPECT_EQ(renderer().stats().renderers, 3);
  EXPECT_EQ(renderer().stats().culled, 2);
  EXPECT_EQ(renderer().stats().triangles, 12);
}

TEST_F(RendererTest, FirstEnabledCameraDrawsAndNoCameraClearsToBlack) {
  auto& first = AddCamera({0, 0, -10}, {0, 0, 0}, vec4(1, 0, 0, 1));
  AddCamera({0, 0, -10}, {0, 0, 0}, vec4(0, 1, 0, 1));
  // There are no objects to draw, so the corner pixel shows just the background of whichever
  // camera was used.
  EXPECT_EQ(Rgb(Draw().At(1, 1)), ivec3(255, 0, 0));
  first.SetEnabled(false);
  EXPECT_EQ(Rgb(Draw().At(1, 1)), ivec3(0, 255, 0));
  for (auto* c : world.FindObjectsOfType<engine::Camera>()) c->gameObject().SetActive(false);
  EXPECT_EQ(Rgb(Draw().At(1, 1)), kBlack);
}

TEST_F(RendererTest, AKeptAspectDrawsInsideBlackBars) {
  // 540 x 960 kept square: a 540 x 540 picture with 210-pixel bars above and below.
  window().SetAspect({1, 1});
  AddCamera({0, 0, -10}, {0, 0, 0}, vec4(1, 0, 0, 1));
  const auto img = Draw();
  // The image is already taken, so the aspect can be reset before the checks. The last check draws
  // again and needs the full window.
  window().SetAspect({0, 0});
  EXPECT_EQ(Rgb(img.At(270, 5)), kBlack);
  // Rows 209 and 211 lie on either side of the upper edge at 210; rows 749 and 751 do the same at
  // the lower edge, 210 + 540 = 750.
  EXPECT_EQ(Rgb(img.At(270, 209)), kBlack);
  EXPECT_EQ(Rgb(img.At(270, 211)), ivec3(255, 0, 0));
  EXPECT_EQ(Rgb(img.At(270, 480)), ivec3(255, 0, 0));
  EXPECT_EQ(Rgb(img.At(270, 749)), ivec3(255, 0, 0));
  EXPECT_EQ(Rgb(img.At(270, 751)), kBlack);
  EXPECT_EQ(Rgb(img.At(270, 955)), kBlack);
  EXPECT_EQ(Rgb(Draw().At(270, 5)), ivec3(255, 0, 0)) << "filling again once no aspect is kept";
}

// Ground seen from above and behind, as the race camera sees it.
class GroundTest : public RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    // A skip in the base SetUp only returns from that function, so without this check the code
    // below would go on to use a fixture that is not ready.
    if (IsSkipped()) return;
    // The pitch is the angle whose tangent is 4 / 6, so the camera looks straight at the origin.
    // The floor's top is at y = 0 and reaches 4 to each side.
    cam = &AddCamera({0, 4, -6}, {33.7f, 0, 0});
    AddBox({0, -0.5f, 0}, {8, 1, 8}, Unlit({1, 1, 1, 1}));
  }
  // Draws a frame on each call, so some tests call it only to refresh the counters and ignore the
  // pixel.
  glm::u8vec4 GroundPixel(vec3 at = vec3(0)) {
    auto img = Draw();
    glm::ivec2 s = ScreenOf(*cam, at, img);
    return img.AtFromBottom(s.x, s.y);
  }
  // Points to a component owned by the world; it stays null when the test is skipped.
  engine::Camera* cam = nullptr;
};

TEST_F(GroundTest, BlobShadowDarkensTheGroundUnderACaster) {
  auto& caster = AddBox({0, 3, 0}, {1, 0.2f, 1}, Unlit({1, 0, 0, 1}));
  // Leaves the floor as the only thing the shadow can fall on.
  caster.SetReceiveBlobShadows(false);
  // Taken before casting is turned on: it shows that the caster does not cover the sampled pixel
  // and that the floor starts out white.
  const auto lit = GroundPixel();
  EXPECT_EQ(Rgb(lit), ivec3(255));
  caster.SetCastBlobShadow(true);
  const auto shaded = GroundPixel();
  EXPECT_EQ(renderer().stats().blobShadows, 1);
  EXPECT_LT(shaded.x, 215) << shaded;
  EXPECT_GT(shaded.x, 120) << shaded;  // soft, not black
  // Higher up, the shadow grows fainter.
  caster.transform().SetPosition({0, 6, 0});
  EXPECT_GT(GroundPixel().x, shaded.x);
  // Over the edge of the ground there is nothing to fall on.
  caster.transform().SetPosition({20, 3, 0});
  GroundPixel();
  EXPECT_EQ(renderer().stats().blobShadows, 0);
}

TEST_F(GroundTest, DecalLiesOnTheGroundBelowItsObject) {
  auto& go = world.CreateObject("Splash");
  go.transform().SetPosition({0, 2, 0});
  auto& decal = go.AddComponent<engine::ProjectorDecal>();
  // The size is half the side of the square. With 1.5 the point at x = 2 is outside, with 2.5 it
  // is inside.
  decal.orthographicSize = 1.5f;
  auto mat = engine::Material::Create("Splash", {0, 0, 1, 1});
  // A solid white texture makes the whole square take the material's colour, so the edge depends
  // on the size alone.
  mat->SetTexture("_ShadowTex", engine::Texture::Solid(vec4(1)));
  decal.SetMaterial(mat);
  EXPECT_EQ(Rgb(GroundPixel()), ivec3(0, 0, 255));
  EXPECT_EQ(renderer().stats().decals, 1);
  EXPECT_EQ(Rgb(GroundPixel({2, 0, 0})), ivec3(255)) << "outside its square";
  decal.orthographicSize = 2.5f;
  EXPECT_EQ(Rgb(GroundPixel({2, 0, 0})), ivec3(0, 0, 255));
  // Its own copy of the material (as a splash makes) leaves the first one alone.
  decal.SetMaterial(mat->Clone());
  decal.material()->SetColor({1, 0, 0, 1});
  EXPECT_EQ(Rgb(GroundPixel()), ivec3(255, 0, 0));
  EXPECT_EQ(mat->color(), vec4(0, 0, 1, 1));
  go.transform().SetPosition({30, 2, 0});  // nothing below
  GroundPixel();
  EXPECT_EQ(renderer().stats().decals, 0);
}

TEST_F(GroundTest, ParticlesShowAsCameraFacingQuads) {
  auto& go = world.CreateObject("fx");
  go.transform().SetPosition({0, 1, 0});
  engine::ParticleEffect::Settings s;
  s.count = 1;
  // No speed, gravity or spread keeps the single particle on the emitter's position, which is the
  // point sampled below. The long lifetime keeps it from running out between frames.
  s.speedMin = s.speedMax = 0;
  s.gravity = 0;
  s.shapeRadius = 0;
  s.lifetime = 10;
  s.startSize = s.endSize = 1.5f / 0.7f;  // at least 1.5 m whatever the per-particle size
  s.startColor = s.endColor = {0, 1, 0, 1};
  s.playOnAwake = false;
  engine::ParticleEffect* made = nullptr;
  {
    // The effect wakes when the batch ends with this block. Settings assigned after that would
    // come too late for playOnAwake to hold it back.
    engine::World::BuildBatch batch(world);  // settings in place before the effect wakes
    made = &go.AddComponent<engine::ParticleEffect>();
    made->settings = s;
  }
  auto& fx = *made;
  // Nothing has been emitted yet, so the view passes through this point and meets the white floor
  // behind it at z = 2.
  EXPECT_EQ(Rgb(GroundPixel({0, 1, 0})), ivec3(255));
  fx.Play();
  EXPECT_EQ(Rgb(GroundPixel({0, 1, 0})), ivec3(0, 255, 0));
  EXPECT_EQ(renderer().stats().particles, 1);
  // Passing true also removes the live particle, which would otherwise last for its ten seconds
  // and still be seen.
  fx.Stop(true);
  EXPECT_EQ(Rgb(GroundPixel({0, 1, 0})), ivec3(255));
}

TEST_F(RendererTest, ScreenshotWithoutAKeptFrameIsAnError) {
  engine::Window w2;
  std::string why;
  ASSERT_TRUE(render_scene::OpenTestWindow(w2, why, 64, 64));
  {
    // The inner block destroys this renderer while its own window still exists and before the
    // suite's context is made current again, since GL objects must be released in their own
    // context.
    engine::Renderer fresh(w2);
    // Both failures below are expected, so their messages are kept off the console and checked
    // through the capture instead.
    engine::Log::SetStderrEnabled(false);
    support::LogCapture log;
    EXPECT_FALSE(engine::Screenshot(fresh).WritePng("/tmp/never.png"));
    engine::World w;
    fresh.RenderFrame(w);
    // Drawing alone is not enough, because keepLastFrame is still off. This gives the second of
    // the two identical errors counted below.
    EXPECT_FALSE(engine::Screenshot(fresh).WritePng("/tmp/never.png")) << "drawn, but not kept";
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        "Screenshot \"/tmp/never.png\": no frame was kept; turn on the renderer's keepLastFrame "
                        "before drawing"),
              2);
    engine::Log::SetStderrEnabled(true);
    // A kept frame has the window's size.
    fresh.settings().keepLastFrame = true;
    fresh.RenderFrame(w);
    EXPECT_EQ(fresh.LastFrame().width, 64);
    EXPECT_EQ(fresh.LastFrame().height, 64);
  }
  window().MakeCurrent();  // back to the suite's context
}

}  // namespace
