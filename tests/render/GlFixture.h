#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "tests/render/RenderTestScene.h"

// One window and renderer for every GL test of a suite (opening them is the slow part); each
// test builds its own world and draws it with RenderFrame.
class GlTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    window_ = std::make_unique<engine::Window>();
    if (!render_scene::OpenTestWindow(*window_, *why_)) {
      window_.reset();
      return;
    }
    renderer_ = std::make_unique<engine::Renderer>(*window_);
  }
  static void TearDownTestSuite() {
    renderer_.reset();  // its GL objects go while the context lives
    window_.reset();
  }
  void SetUp() override {
    if (!window_) GTEST_SKIP() << "no GL context: " << *why_;
    ASSERT_TRUE(renderer_->ready());
    // Exact colours: no fog unless a test wants it, no UI unless set.
    renderer_->settings() = engine::Renderer::Settings{};
    renderer_->settings().keepLastFrame = true;
    renderer_->settings().fog = false;
    renderer_->SetUiSource(nullptr);
  }

  engine::Renderer& renderer() { return *renderer_; }
  engine::Window& window() { return *window_; }

  engine::Camera& AddCamera(glm::vec3 position, glm::vec3 euler = glm::vec3(0),
                            glm::vec4 background = glm::vec4(0, 0, 0, 1)) {
    auto& go = world.CreateObject("Camera");
    go.transform().SetPosition(position);
    go.transform().SetEulerAngles(euler);
    auto& cam = go.AddComponent<engine::Camera>();
    cam.backgroundColor = background;
    return cam;
  }
  // An unlit box, so its drawn colour is exactly its material's.
  engine::MeshRenderer& AddBox(glm::vec3 position, glm::vec3 size, std::shared_ptr<engine::Material> material) {
    auto& go = world.CreateObject("Box");
    go.transform().SetPosition(position);
    auto& r = go.AddComponent<engine::MeshRenderer>();
    r.SetMesh(engine::MeshFactory::Box(size));
    r.SetSharedMaterial(std::move(material));
    return r;
  }
  static std::shared_ptr<engine::Material> Unlit(glm::vec4 color) {
    auto m = engine::Material::Create("Unlit", color);
    m->SetFloat("_Unlit", 1);
    return m;
  }
  engine::PixelImage Draw() {
    renderer_->RenderFrame(world);
    return renderer_->LastFrame();
  }
  // Window pixel (origin bottom-left) where the camera shows a world point.
  static glm::ivec2 ScreenOf(const engine::Camera& cam, glm::vec3 p, const engine::PixelImage& img) {
    glm::vec3 s = cam.WorldToScreenPoint(p, glm::vec2(img.width, img.height));
    return {static_cast<int>(s.x), static_cast<int>(s.y)};
  }
  static glm::ivec3 Rgb(glm::u8vec4 p) { return {p.x, p.y, p.z}; }
  static int Diff(glm::u8vec4 a, glm::ivec3 b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y) + std::abs(a.z - b.z);
  }

  engine::World world{1};

 private:
  static inline std::unique_ptr<engine::Window> window_;
  static inline std::unique_ptr<engine::Renderer> renderer_;
  static inline std::unique_ptr<std::string> why_ = std::make_unique<std::string>();
};

// Pixels in failure messages (found by argument-dependent lookup, hence in glm).
namespace glm {
inline std::ostream& operator<<(std::ostream& os, const u8vec4& p) {
  return os << "(" << int(p.x) << ", " << int(p.y) << ", " << int(p.z) << ", " << int(p.w) << ")";
}
}  // namespace glm
