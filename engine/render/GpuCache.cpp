/*
 * Turns CPU textures, meshes and models into GL objects and hands back what drawing has to bind. A
 * lookup finds or creates the entry for the source's id, compares the stored version or signature
 * with the source's, and uploads again only when they differ. Meshes and models are both baked to
 * the same interleaved vertex layout, so one Upload serves them. Sweep and the destructor give the
 * GL objects back.
 */
#include "engine/render/GpuCache.h"

#include <vector>

#include "engine/render/GlProgram.h"

namespace engine {

GpuCache::~GpuCache() {
  if (!GlContextCurrent()) return;
  for (auto& [id, e] : textures_) glDeleteTextures(1, &e.id);
  for (auto& [id, e] : meshes_) Release(e.buffers);
  for (auto& [id, e] : models_)
    for (auto& b : e.batches) Release(b);
}

void GpuCache::Release(MeshBuffers& b) {
  if (b.vbo) glDeleteBuffers(1, &b.vbo);
  if (b.vao) glDeleteVertexArrays(1, &b.vao);
  // Zeroed names turn a second Release into a no-op and make Upload generate new objects.
  b.vbo = b.vao = 0;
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
  // Copies row y to row height - 1 - y. In a picture 2 wide and 3 high a row is 8 bytes, so row 0
  // lands at byte 16, the last row.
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
    // The upload above replaced level 0 only, so the smaller levels are rebuilt from it each time.
    glGenerateMipmap(GL_TEXTURE_2D);
    // Bilinear within the nearest level: trilinear costs a software rasteriser twice the fetches.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    nearest ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_NEAREST);
  } else {
    // Has to be set: GL's default minifying filter expects mipmaps, and a texture without them
    // would count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
  }
}

const GpuCache::MeshBuffers& GpuCache::Buffers(const std::shared_ptr<Mesh>& mesh) {
  auto [it, fresh] = meshes_.try_emplace(mesh->id());
  MeshEntry& e = it->second;
  if (fresh) e.source = mesh;
  // A new entry holds version 0 and a mesh starts at 1, so the first call always uploads.
  if (e.version != mesh->version()) {
    Upload(VertexBaker::FromMesh(*mesh), e.buffers);
    e.version = mesh->version();
  }
  // The reference survives later insertions into the map, but not the Sweep that erases its entry.
  return e.buffers;
}

const std::vector<GpuCache::MeshBuffers>& GpuCache::Buffers(const std::shared_ptr<Model>& model) {
  auto [it, fresh] = models_.try_emplace(model->id());
  ModelEntry& e = it->second;
  if (fresh) e.source = model;
  const uint64_t signature = model->signature();
  // `fresh` is tested as well, so a first upload happens even if the signature equals the entry's
  // initial 0.
  if (fresh || e.signature != signature) {
    std::vector<VertexBatch> batches = VertexBaker::FromModel(*model);
    // MeshBuffers does not free its GL objects itself, so surplus batches are released before
    // resize drops them: going from 3 batches to 2 releases index 2. Resizing may also move the
    // elements, so pointers to single batches do not outlast a changed model.
    for (size_t i = batches.size(); i < e.batches.size(); ++i) Release(e.batches[i]);
    e.batches.resize(batches.size());
    for (size_t i = 0; i < batches.size(); ++i) Upload(batches[i], e.batches[i]);
    e.signature = signature;
  }
  return e.batches;
}

void GpuCache::Upload(const VertexBatch& batch, MeshBuffers& buffers) {
  if (!buffers.vao) glGenVertexArrays(1, &buffers.vao);
  if (!buffers.vbo) glGenBuffers(1, &buffers.vbo);
  glBindVertexArray(buffers.vao);
  // The vertex array records whichever buffer is bound when an attribute pointer is set, so this
  // comes before the attrib calls. Drawing then needs only the vertex array.
  glBindBuffer(GL_ARRAY_BUFFER, buffers.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.data.size() * sizeof(float)), batch.data.data(),
               GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(LitVertex::kFloats * sizeof(float));
  auto attrib = [&](GLuint loc, int size, int offsetFloats) {
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, size, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(static_cast<size_t>(offsetFloats) * sizeof(float)));
  };
  attrib(kPosition, 3, LitVertex::kPosition);
  attrib(kNormal, 3, LitVertex::kNormal);
  attrib(kUv, 2, LitVertex::kUv);
  attrib(kTint, 4, LitVertex::kTint);
  // Every vertex carries room for all shapes (zeros where it has none), so no attribute is
  // ever left without an array.
  for (int s = 0; s < Mesh::kMaxBlendShapes; ++s) {
    // Shape 0 takes locations 3 and 4, shape 1 takes 5 and 6, and the tint sits at 7; a third
    // shape would collide with it. Each shape fills 6 floats, position delta first, then the
    // normal's three.
    attrib(kShapeDelta0 + 2 * static_cast<GLuint>(s), 3, LitVertex::kShapes + 6 * s);
    attrib(kShapeNormal0 + 2 * static_cast<GLuint>(s), 3, LitVertex::kShapes + 6 * s + 3);
  }
  glBindVertexArray(0);
  buffers.vertexCount = batch.vertexCount();
  buffers.materialSlot = batch.materialSlot;
  buffers.seeThrough = batch.seeThrough;
  buffers.shapeCount = batch.shapeCount;
}

// Needs a current GL context for its deletes. erase returns the next iterator, so the loops
// advance by hand only past entries they keep.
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
      Release(it->second.buffers);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = models_.begin(); it != models_.end();) {
    if (it->second.source.expired()) {
      for (auto& b : it->second.batches) Release(b);
      it = models_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
