/*
 * Sorts a list of draw items by camera distance and issues one glDrawArrays call for each
 * non-empty one, adding to the caller's statistics. Draw first sets the uniforms and GL state that
 * the items share, then those that change from item to item, and finally puts part of the state
 * back. Init has to succeed before Draw, because Draw uses the program built there.
 */
#include "engine/render/MeshDrawer.h"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderSources.h"

namespace engine {

bool MeshDrawer::Init() { return program_.Build("lit", ShaderSources::kLitVertex, ShaderSources::kLitFragment); }

void MeshDrawer::Draw(std::vector<MeshDrawItem>& items, bool transparent, const RenderView& view, GpuCache& gpu,
                      RenderStats& stats) {
  if (items.empty()) return;
  // Both sorts are stable, so items at equal distance keep the caller's order. The caller's own
  // vector is reordered.
  if (transparent)
    std::stable_sort(items.begin(), items.end(), [](auto& a, auto& b) { return a.distance > b.distance; });
  else
    std::stable_sort(items.begin(), items.end(), [](auto& a, auto& b) { return a.distance < b.distance; });

  program_.Use();
  glUniform3fv(program_.Uniform("uToLight"), 1, glm::value_ptr(view.toLight));
  glUniform3fv(program_.Uniform("uLightColor"), 1, glm::value_ptr(view.lightColor));
  glUniform3fv(program_.Uniform("uAmbient"), 1, glm::value_ptr(view.ambient));
  glUniform3fv(program_.Uniform("uFogColor"), 1, glm::value_ptr(view.fogColor));
  glUniform2fv(program_.Uniform("uFogRange"), 1, glm::value_ptr(view.fogRange));
  glUniform1i(program_.Uniform("uMainTex"), 0);
  glActiveTexture(GL_TEXTURE0);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  if (transparent) {
    glEnable(GL_BLEND);
    // Colour is mixed by source alpha, while alpha itself is added at full weight: 0.5 drawn over
    // 0.5 leaves 0.5 + 0.5 × 0.5 = 0.75, where the colour factors would leave 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // See-through items are still tested against the stored depth but store none of their own, so
    // they cannot hide one another.
    glDepthMask(GL_FALSE);
  } else {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }

  const GLint uModel = program_.Uniform("uModel");
  const GLint uMvp = program_.Uniform("uModelViewProjection");
  const GLint uDepth = program_.Uniform("uModelDepth");
  const GLint uNormal = program_.Uniform("uNormalMatrix");
  const GLint uColor = program_.Uniform("uColor");
  const GLint uST = program_.Uniform("uMainTexST");
  const GLint uWorldUV = program_.Uniform("uWorldUV");
  const GLint uUnlit = program_.Uniform("uUnlit");
  const GLint uWeights = program_.Uniform("uShapeWeights");
  const GLint uTextured = program_.Uniform("uTextured");
  GLuint boundTexture = 0;
  for (const MeshDrawItem& item : items) {
    const GpuCache::MeshBuffers& buffers = *item.buffers;
    const Material& mat = *item.material;
    if (buffers.vertexCount == 0) continue;

    const glm::mat3 linear(item.world);
    // A mirroring transform turns the winding round; keep its outside faces the front ones.
    // Our triangles read clockwise from outside in the left-handed view.
    glFrontFace(glm::determinant(linear) < 0.0f ? GL_CCW : GL_CW);
    // The inverse transpose keeps normals perpendicular to their surface under uneven scale:
    // stretching x by 2 multiplies a normal's x by 0.5.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    glUniformMatrix4fv(uModel, 1, GL_FALSE, glm::value_ptr(item.world));
    const glm::mat4 mvp = view.viewProjection * item.world;
    glUniformMatrix4fv(uMvp, 1, GL_FALSE, glm::value_ptr(mvp));
    const glm::mat4 modelView = view.view * item.world;
    // glm indexes the column first, so this is the third row of modelView; its dot product with
    // (position, 1) is the view-space z.
    glUniform4f(uDepth, modelView[0][2], modelView[1][2], modelView[2][2], modelView[3][2]);
    glUniformMatrix3fv(uNormal, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    const glm::vec4 color = mat.color() * item.tint;
    glUniform4fv(uColor, 1, glm::value_ptr(color));
    const glm::vec2 scale = mat.GetTextureScale(Material::kMainTex), offset = mat.GetTextureOffset(Material::kMainTex);
    glUniform4f(uST, scale.x, scale.y, offset.x, offset.y);
    glUniform1f(uWorldUV, mat.GetFloat(Material::kWorldUV));
    glUniform1f(uUnlit, mat.GetFloat(Material::kUnlit));
    glm::vec2 weights(0.0f);
    const auto& w = item.renderer->blendShapeWeights();
    // The cap keeps s inside the two-component vector. A shape for which the renderer holds no
    // weight stays at 0; a weight of 50 becomes 0.5.
    for (int s = 0; s < std::min(buffers.shapeCount, Mesh::kMaxBlendShapes); ++s)
      if (static_cast<size_t>(s) < w.size()) weights[s] = w[static_cast<size_t>(s)] / 100.0f;
    glUniform2fv(uWeights, 1, glm::value_ptr(weights));

    // Untextured materials skip the lookup: a software rasteriser pays for every sample.
    std::shared_ptr<Texture> tex = mat.mainTexture();
    glUniform1i(uTextured, tex ? 1 : 0);
    if (tex) {
      GLuint texId = gpu.TextureId(tex);
      if (texId != boundTexture) {
        glBindTexture(GL_TEXTURE_2D, texId);
        boundTexture = texId;
      }
    }
    glBindVertexArray(buffers.vao);
    glDrawArrays(GL_TRIANGLES, 0, buffers.vertexCount);
    ++stats.drawCalls;
    stats.triangles += buffers.vertexCount / 3;
  }
  glBindVertexArray(0);
  glFrontFace(GL_CW);
  // glClear obeys the depth mask too, so leaving writes off after a see-through pass would stop a
  // later depth clear.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace engine
