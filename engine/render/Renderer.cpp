/*
 * Turns the world into one picture per frame in the window's back buffer. Draw calls RenderFrame,
 * which sets the viewport, draws the scene, then the UI, and can read the result back before Draw
 * swaps. DrawScene works from one RenderView and one ScenePieces: Gather sorts meshes into passes
 * and notes the boxes that cast or receive blobs, and AddGroundEffects then searches those boxes.
 * The order of the passes decides what covers what, and RenderFrame must set viewSize_ before
 * MakeView takes the aspect ratio from it.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GroundProbe.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/ProjectorDecal.h"
#include "engine/render/Window.h"

namespace engine {

namespace {

constexpr float kGroundLift = 0.02f;              // metres between a decal or blob and its ground
const glm::vec3 kBlobColor(0.05f, 0.08f, 0.15f);  // a cool dark, softer than black on bright ground
// Without a light: a sun from above, a little to the right and behind a camera looking down +z.
const glm::vec3 kDefaultToSun = glm::normalize(glm::vec3(0.3f, 0.85f, -0.45f));

// Takes the lowest four bits each round and puts their digit in front: 1280 builds "0", "00", then
// "500". The do loop runs once even for zero, which gives "0".
std::string ToHex(unsigned v) {
  const char* digits = "0123456789ABCDEF";
  std::string out;
  do out.insert(out.begin(), digits[v & 0xF]), v >>= 4;
  while (v);
  return out;
}

template <class T>
T* FirstEnabled(World& world) {
  for (T* c : world.FindObjectsOfType<T>())
    if (c->enabled()) return c;
  return nullptr;
}

}  // namespace

Renderer::Renderer(Window& window) : window_(window) {
  if (!window_.isOpen()) {
    Log::Error("Renderer: the window is not open; nothing will be drawn");
    return;
  }
  window_.MakeCurrent();
  // Needs the context made current above. The && stops at the first Init that fails, so the
  // drawers after it are never set up.
  ready_ = meshes_.Init() && effects_.Init() && ui_.Init();
  softDisc_ = ProceduralTextures::SoftDisc(64, 0.25f);
  if (!ready_) Log::Error("Renderer: the GL programs could not be made; nothing will be drawn");
}

Renderer::~Renderer() = default;

void Renderer::Draw(World& world) {
  RenderFrame(world);
  if (ready_ && settings_.swap) window_.Swap();
}

void Renderer::RenderFrame(World& world) {
  if (!ready_ || !window_.isOpen()) return;
  window_.MakeCurrent();  // a no-op unless another window's context was made current
  stats_ = RenderStats{};
  frameSize_ = glm::max(window_.drawableSize(), glm::ivec2(1));
  const Window::Rect content = window_.contentRect();
  // At least one pixel each way, so the aspect ratio in MakeView never divides by zero.
  viewSize_ = glm::max(content.size, glm::ivec2(1));
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  const bool bars = viewSize_ != frameSize_;
  if (bars) {
    glViewport(0, 0, frameSize_.x, frameSize_.y);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    // glClear heeds the scissor box but not the viewport, so this must run before the box is set
    // if the black is to reach the bars.
    glClear(GL_COLOR_BUFFER_BIT);
    // The scene's own clear stays inside the picture.
    glEnable(GL_SCISSOR_TEST);
    glScissor(content.offset.x, content.offset.y, viewSize_.x, viewSize_.y);
  }
  glViewport(content.offset.x, content.offset.y, viewSize_.x, viewSize_.y);
  DrawScene(world);
  // Left on, the box would also confine the next frame's black clear and keep it off the bars.
  if (bars) glDisable(GL_SCISSOR_TEST);
  if (uiSource_) {
    UiDrawList list = uiSource_();
    stats_.uiCommands = static_cast<int>(list.size());
    ui_.Draw(list, glm::vec2(window_.contentWindowSize()), viewSize_, gpu_, stats_);
  }
  // Waits until scene and UI are both drawn, because the scene's draw items point at buffers held
  // by this cache.
  gpu_.Sweep();
  if (settings_.keepLastFrame) {
    // Sized for the whole drawable, bars included: 800 × 600 needs 1,920,000 bytes.
    std::vector<uint8_t> rows(static_cast<size_t>(frameSize_.x) * static_cast<size_t>(frameSize_.y) * 4u);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, frameSize_.x, frameSize_.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    lastFrame_ = PixelImage::FromBottomUp(frameSize_.x, frameSize_.y, rows);
  }
  // Each kind of GL error once: a fault that repeats every frame would drown the log.
  for (GLenum err = glGetError(); err != GL_NO_ERROR; err = glGetError())
    if (reportedGlErrors_.insert(err).second)
      Log::Error("Renderer: GL error 0x" + ToHex(err) + " in frame " + std::to_string(world.time().frameCount));
}

void Renderer::DrawScene(World& world) {
  Camera* camera = FirstEnabled<Camera>(world);
  const glm::vec4 bg = camera ? camera->backgroundColor : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
  glClearColor(bg.x, bg.y, bg.z, 1.0f);
  // glClear leaves the depth buffer alone while depth writes are off, so a pass that ended with
  // them off would carry old depth into this frame.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!camera) return;

  const RenderView view = MakeView(*camera, world);
  ScenePieces pieces;
  Gather(world, view, pieces);
  meshes_.Draw(pieces.opaque, false, view, gpu_, stats_);
  // Blobs and decals lie on the ground, over the opaque scene and under see-through parts.
  AddGroundEffects(world, pieces);
  // Flushed before any particle is queued: both kinds go through the same drawer, and particles
  // must come after the see-through meshes.
  effects_.Flush(view, gpu_, true, stats_);
  meshes_.Draw(pieces.transparent, true, view, gpu_, stats_);
  AddParticles(world, view);
  effects_.Flush(view, gpu_, false, stats_);
}

RenderView Renderer::MakeView(const Camera& camera, World& world) const {
  const glm::vec2 size(viewSize_);
  RenderView view;
  view.view = camera.ViewMatrix();
  view.projection = camera.ProjectionMatrix(size.x / size.y);
  view.viewProjection = view.projection * view.view;
  view.cameraPosition = camera.transform().position();
  view.cameraRight = camera.transform().right();
  view.cameraUp = camera.transform().up();
  view.fogColor = glm::vec3(camera.backgroundColor);
  // With fog off the end is not beyond the start, which SetFogPlane takes as no fog, so its plane
  // rejects nothing.
  view.fogRange = settings_.fog ? glm::vec2(settings_.fogStart, settings_.fogEnd) : glm::vec2(0.0f);
  // Reads viewProjection, as SetFogPlane reads view and fogRange; all three must be filled in by
  // now.
  view.ExtractFrustum();
  view.SetFogPlane();
  if (Light* light = FirstEnabled<Light>(world)) {
    // Light travels along the object's forward axis, so the way towards the sun is its reverse.
    view.toLight = -light->transform().forward();
    view.lightColor = light->color * light->intensity;
    view.ambient = light->ambientColor;
  } else {
    view.toLight = kDefaultToSun;
    view.lightColor = glm::vec3(0.6f);
    view.ambient = glm::vec3(0.6f);
  }
  return view;
}

void Renderer::Gather(World& world, const RenderView& view, ScenePieces& out) {
  for (MeshRenderer* r : world.FindObjectsOfType<MeshRenderer>()) {
    if (!r->enabled() || !r->visible() || !r->model()) continue;
    // Counted before the view test, so the culled ones are included in this number.
    ++stats_.renderers;
    const glm::mat4 toWorld = r->transform().localToWorldMatrix();
    const Bounds bounds = r->model()->bounds().Transformed(toWorld);
    // Shadows fall on ground outside the view too, from casters outside it.
    if (r->receiveBlobShadows()) out.receivers.push_back(bounds);
    if (r->castBlobShadow()) out.casters.push_back(bounds);
    if (!view.MayBeVisible(bounds)) {
      ++stats_.culled;
      continue;
    }
    r->MarkSeen(world.time().frameCount);
    // Measured once, to the centre of the box, so all parts of a model carry the same distance.
    const float distance = glm::length(bounds.center() - view.cameraPosition);
    const Model& model = *r->model();
    // Queues one buffer in the pass its material or tint calls for. The item keeps plain pointers
    // to the buffer and the material, and m is released on return, so the cache and the material's
    // other owners must keep both alive until the passes are drawn.
    auto add = [&](const GpuCache::MeshBuffers& b, int slot, bool seeThroughTint, const glm::mat4& toBuffer,
                   const glm::vec4& tint) {
      std::shared_ptr<Material> m = r->materialForSlot(slot);
      const Material* mat = m ? m.get() : &meshes_.defaultMaterial();
      const bool seeThrough = mat->transparent() || seeThroughTint;
      (seeThrough ? out.transparent : out.opaque).push_back({r, &b, mat, toWorld * toBuffer, tint, distance});
    };
    if (model.partCount() == 1) {
      // A lone part draws from its mesh's own buffer, shared by every model that uses the mesh.
      const Model::Part& part = model.part(0);
      // A tint alpha of 0.5 sends the part to the see-through pass even if its material is opaque;
      // 1.0 leaves the choice to the material.
      add(gpu_.Buffers(part.mesh), part.materialSlot, part.color.w < 0.999f, part.local, part.color);
    } else {
      // These buffers are drawn with the model's own matrix and a white tint; no transform or
      // colour of a single part is applied here.
      for (const GpuCache::MeshBuffers& b : gpu_.Buffers(r->model()))
        add(b, b.materialSlot, b.seeThrough, glm::mat4(1.0f), glm::vec4(1.0f));
    }
  }
}

void Renderer::AddGroundEffects(World& world, const ScenePieces& pieces) {
  for (const Bounds& c : pieces.casters) {
    if (auto blob = GroundProbe::PlaceBlob(c, pieces.receivers)) {
      const glm::vec3 center = blob->center + glm::vec3(0.0f, kGroundLift, 0.0f);
      // The two vectors reach from the centre to the edges, so a radius of 0.5 makes a square 1
      // metre wide.
      effects_.AddGroundQuad(center, {blob->radius, 0, 0}, {0, 0, blob->radius}, glm::vec4(kBlobColor, blob->opacity),
                             softDisc_);
      ++stats_.blobShadows;
    }
  }
  for (ProjectorDecal* d : world.FindObjectsOfType<ProjectorDecal>()) {
    if (!d->enabled()) continue;
    const glm::vec3 p = d->transform().position();
    // Searches the receiver boxes noted by Gather, culled ones included. With no ground below, the
    // decal is skipped for this frame.
    std::optional<float> ground = GroundProbe::GroundBelow(p, pieces.receivers);
    if (!ground) continue;
    std::shared_ptr<Texture> tex;
    glm::vec4 color(0.5f, 0.5f, 0.5f, 0.8f);
    if (const auto& mat = d->material()) {
      tex = mat->GetTexture(Material::kShadowTex);
      if (!tex) tex = mat->mainTexture();
      color = mat->color();
    }
    // Turned with the object's heading only: the picture always lies flat. A projector
    // looking straight down takes its heading from its up axis.
    const glm::vec3 fwd = d->transform().forward();
    glm::vec3 flat(fwd.x, 0.0f, fwd.z);
    // Looking straight down, forward is (0, -1, 0) and flattens to nothing; an up axis of (0, 0,
    // 1) then gives the heading +z.
    if (glm::length(flat) < 1e-4f) flat = d->transform().up() * glm::vec3(1, 0, 1);
    // Normalizing a vector of no length would give NaN corners, so +z stands in when up has no
    // level part either.
    flat = glm::length(flat) < 1e-4f ? glm::vec3(0, 0, 1) : glm::normalize(flat);
    // A quarter turn in the ground plane: heading (0, 0, 1) gives side (1, 0, 0).
    const glm::vec3 side(flat.z, 0.0f, -flat.x);
    const float half = d->orthographicSize;
    // With orthographicSize 2 and aspectRatio 1.5 the half sides are 3 and 2, a picture 6 metres
    // wide and 4 deep.
    effects_.AddGroundQuad({p.x, *ground + kGroundLift, p.z}, side * half * d->aspectRatio, flat * half, color,
                           tex ? tex : softDisc_);
    ++stats_.decals;
  }
}

void Renderer::AddParticles(World& world, const RenderView& view) {
  for (ParticleEffect* e : world.FindObjectsOfType<ParticleEffect>()) {
    if (!e->enabled()) continue;
    const auto& s = e->settings;
    for (const auto& p : e->particles()) {
      // Share of the life used up, held at 1 once age passes lifetime so that size and colour stop
      // at their end values.
      const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
      // For size 0.4, startSize 1, endSize 0 and t 0.25 this is 0.5 × 0.4 × 0.75 = 0.15.
      const float half = 0.5f * p.size * (s.startSize + (s.endSize - s.startSize) * t);
      effects_.AddBillboard(p.position, half, glm::mix(s.startColor, s.endColor, t), softDisc_, view);
      ++stats_.particles;
    }
  }
}

}  // namespace engine
