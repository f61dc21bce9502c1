#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "tests/render/RenderTestScene.h"

namespace {

TEST(RenderScene, Smoke) {
  engine::Window window;
  std::string why;
  if (!render_scene::OpenTestWindow(window, why)) GTEST_SKIP() << why;
  engine::World world(1);
  render_scene::BuildWorld(world);
  auto& renderer = world.AddSystem<engine::Renderer>(window);
  renderer.SetUiSource([&] { return render_scene::BuildHud(glm::vec2(window.windowSize())).list; });
  for (int i = 0; i < 30; ++i) world.Frame(1.0 / 60.0);
  EXPECT_TRUE(engine::Screenshot(renderer).WritePng("/tmp/render_smoke.png"));
  std::printf("GL %s | %s | driver %s\n", window.glVersion().c_str(), window.glRenderer().c_str(),
              window.videoDriver().c_str());
}

}  // namespace
