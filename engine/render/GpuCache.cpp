#include "engine/render/GpuCache.h"

#include <vector>

#include "engine/render/GlProgram.h"

namespace engine {

GpuCache::~GpuCache() {
  if (!GlContextCurrent()) return;
  for (auto& [id, e] : textures_) glDeleteTextures(1, &e.id);
  for (auto& [id, e] : meshes_) {
    glDeleteBuffers(1, &e.buffers.vbo);
    glDeleteVertexArrays(1, &e.buffers.vao);
  }
}

GLuint GpuCache::TextureId(const std::shared_ptr<Texture>& texture) {
  auto [it, fresh] = textures_.try_emplace(texture->id());
  TextureEntry& e = it->second;
  if (fresh) {
    e.source = texture;
    glGenTextures(1, &e.id);
  }
  if (e.version != texture->version()) {
    Upload(*texture, e.id);
    e.version = texture->version();
  }
  return e.id;
}

void GpuCache::Upload(const Texture& t, GLuint id) {
  glBindTexture(GL_TEXTURE_2D, id);
  // Our rows run top to bottom; GL's first row is the bottom one.
  const size_t row = static_cast<size_t>(t.width()) * 4u;
  std::vector<uint8_t> flipped(t.pixels().size());
  for (int y = 0; y < t.height(); ++y)
    std::copy_n(&t.pixels()[static_cast<size_t>(y) * row], row,
                &flipped[static_cast<size_t>(t.height() - 1 - y) * row]);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
  const auto& o = t.options();
  const bool nearest = o.filter == TextureFilter::Nearest;
  GLint wrap = o.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
  if (o.mipmaps) {
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    nearest ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
  }
}

const GpuCache::MeshBuffers& GpuCache::Buffers(const std::shared_ptr<Mesh>& mesh) {
  auto [it, fresh] = meshes_.try_emplace(mesh->id());
  MeshEntry& e = it->second;
  if (fresh) {
    e.source = mesh;
    glGenVertexArrays(1, &e.buffers.vao);
    glGenBuffers(1, &e.buffers.vbo);
  }
  if (e.version != mesh->version()) {
    Upload(*mesh, e.buffers);
    e.version = mesh->version();
  }
  return e.buffers;
}

void GpuCache::Upload(const Mesh& mesh, MeshBuffers& buffers) {
  // Interleaved: position, normal, uv, then per blend shape the position and normal deltas. Every
  // mesh carries room for all shapes (zeros when it lacks them) so no attribute is ever unset.
  const int shapes = mesh.blendShapeCount();
  const size_t stride = 8 + 6 * static_cast<size_t>(Mesh::kMaxBlendShapes);
  const size_t n = static_cast<size_t>(mesh.vertexCount());
  std::vector<float> data(n * stride);
  for (size_t i = 0; i < n; ++i) {
    float* v = &data[i * stride];
    const glm::vec3& p = mesh.positions()[i];
    const glm::vec3& nm = mesh.normals()[i];
    const glm::vec2& uv = mesh.uvs()[i];
    v[0] = p.x, v[1] = p.y, v[2] = p.z, v[3] = nm.x, v[4] = nm.y, v[5] = nm.z, v[6] = uv.x, v[7] = uv.y;
    for (int s = 0; s < shapes; ++s) {
      const auto& shape = mesh.blendShape(s);
      glm::vec3 dp = shape.positions[i] - p;
      glm::vec3 dn = shape.normals[i] - nm;
      float* d = v + 8 + 6 * s;
      d[0] = dp.x, d[1] = dp.y, d[2] = dp.z, d[3] = dn.x, d[4] = dn.y, d[5] = dn.z;
    }
  }
  glBindVertexArray(buffers.vao);
  glBindBuffer(GL_ARRAY_BUFFER, buffers.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  const auto bytes = static_cast<GLsizei>(stride * sizeof(float));
  auto attrib = [&](GLuint loc, int size, size_t offsetFloats) {
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, size, GL_FLOAT, GL_FALSE, bytes,
                          reinterpret_cast<const void*>(offsetFloats * sizeof(float)));
  };
  attrib(kPosition, 3, 0);
  attrib(kNormal, 3, 3);
  attrib(kUv, 2, 6);
  for (int s = 0; s < Mesh::kMaxBlendShapes; ++s) {
    const GLuint dpos = kShapeDelta0 + 2 * static_cast<GLuint>(s);
    attrib(dpos, 3, 8 + 6 * static_cast<size_t>(s));
    attrib(dpos + 1, 3, 11 + 6 * static_cast<size_t>(s));
  }
  glBindVertexArray(0);
  buffers.vertexCount = static_cast<int>(n);
}

void GpuCache::Sweep() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.source.expired()) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.source.expired()) {
      glDeleteBuffers(1, &it->second.buffers.vbo);
      glDeleteVertexArrays(1, &it->second.buffers.vao);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
