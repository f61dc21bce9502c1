/*
 * Collects coloured, textured quads as plain triangles on the CPU and draws them with one shader.
 * Init must succeed before Flush, which uploads the vertices, draws batch by batch and empties
 * both lists for the next round. Ground quads and billboards differ only in how their corners are
 * found; both end in AddQuad. The onGround flag covers a whole flush, so the two kinds need
 * separate flushes.
 */
#include "engine/render/EffectDrawer.h"

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/ShaderSources.h"

namespace engine {

EffectDrawer::~EffectDrawer() {
  // Deleting GL objects needs a current context, so without one the names are simply dropped.
  if (!GlContextCurrent()) return;
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool EffectDrawer::Init() {
  if (!program_.Build("effect", ShaderSources::kEffectVertex, ShaderSources::kEffectFragment)) return false;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  // The vertex array remembers vbo_ as the source, as it is bound at this call. Locations 0, 1 and
  // 2 carry position, uv and colour, so a change to them must be matched in the shader.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, color)));
  glBindVertexArray(0);
  return true;
}

void EffectDrawer::AddQuad(const glm::vec3 (&c)[4], const glm::vec4& color, const std::shared_ptr<Texture>& texture) {
  const int first = static_cast<int>(vertices_.size());
  const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // Two triangles share the diagonal from corner 0 to corner 2, so corners must come in order
  // around the quad.
  for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back({c[i], uv[i], color});
  // Only the last batch can grow, which keeps the order of blending. Textures A, A, B, A make
  // three batches with counts 12, 6 and 6.
  if (!batches_.empty() && batches_.back().texture == texture)
    batches_.back().count += 6;
  else
    batches_.push_back({texture, first, 6});
}

void EffectDrawer::AddGroundQuad(const glm::vec3& center, const glm::vec3& halfX, const glm::vec3& halfZ,
                                 const glm::vec4& color, const std::shared_ptr<Texture>& texture) {
  const glm::vec3 corners[4] = {center - halfX - halfZ, center + halfX - halfZ, center + halfX + halfZ,
                                center - halfX + halfZ};
  AddQuad(corners, color, texture);
}

void EffectDrawer::AddBillboard(const glm::vec3& center, float halfSize, const glm::vec4& color,
                                const std::shared_ptr<Texture>& texture, const RenderView& view) {
  const glm::vec3 r = view.cameraRight * halfSize, u = view.cameraUp * halfSize;
  const glm::vec3 corners[4] = {center - r - u, center + r - u, center + r + u, center - r + u};
  AddQuad(corners, color, texture);
}

void EffectDrawer::Flush(const RenderView& view, GpuCache& gpu, bool onGround, RenderStats& stats) {
  if (vertices_.empty()) return;
  program_.Use();
  glUniformMatrix4fv(program_.Uniform("uView"), 1, GL_FALSE, glm::value_ptr(view.view));
  glUniformMatrix4fv(program_.Uniform("uProjection"), 1, GL_FALSE, glm::value_ptr(view.projection));
  glUniform3fv(program_.Uniform("uFogColor"), 1, glm::value_ptr(view.fogColor));
  glUniform2fv(program_.Uniform("uFogRange"), 1, glm::value_ptr(view.fogRange));
  glUniform1i(program_.Uniform("uTexture"), 0);
  glActiveTexture(GL_TEXTURE0);

  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glEnable(GL_DEPTH_TEST);
  // Quads are still hidden by nearer solid things but write no depth, so they cannot cut holes in
  // quads drawn after them. Culling is off because corners may wind either way.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5 = 1,
  // where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  if (onGround) {
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
  }
  for (const Batch& b : batches_) {
    glBindTexture(GL_TEXTURE_2D, gpu.TextureId(b.texture));
    glDrawArrays(GL_TRIANGLES, b.first, b.count);
    ++stats.drawCalls;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  // Clearing keeps the lists' memory for reuse, and dropping the batches releases their hold on
  // the textures.
  vertices_.clear();
  batches_.clear();
}

}  // namespace engine
