#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include <epoxy/gl.h>

#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Model.h"
#include "engine/render/Texture.h"
#include "engine/render/VertexBaker.h"

namespace engine {

// GL copies of CPU textures, meshes and models, made on first use and remade when the source
// changes.
// Keyed by the source's run-unique id and watched through a weak pointer, so a freed source's
// GL objects go at the next Sweep.
class GpuCache {
 public:
  struct MeshBuffers {
    GLuint vao = 0;
    GLuint vbo = 0;
    int vertexCount = 0;
    int materialSlot = 0;     // of a model's batch
    bool seeThrough = false;  // a model's batch of parts with see-through tints
    int shapeCount = 0;
  };

  // Vertex attribute locations of the lit program.
  static constexpr GLuint kPosition = 0, kNormal = 1, kUv = 2, kShapeDelta0 = 3, kShapeNormal0 = 4, kTint = 7;

  GpuCache() = default;
  ~GpuCache();
  GpuCache(const GpuCache&) = delete;
  GpuCache& operator=(const GpuCache&) = delete;

  GLuint TextureId(const std::shared_ptr<Texture>& texture);
  const MeshBuffers& Buffers(const std::shared_ptr<Mesh>& mesh);
  // One buffer per material slot (and see-through tint) of the model, parts baked together.
  const std::vector<MeshBuffers>& Buffers(const std::shared_ptr<Model>& model);
  // Frees the GL objects of sources that no longer exist.
  void Sweep();
  size_t textureCount() const { return textures_.size(); }
  size_t meshCount() const { return meshes_.size(); }
  size_t modelCount() const { return models_.size(); }

 private:
  struct TextureEntry {
    std::weak_ptr<Texture> source;
    GLuint id = 0;
    uint64_t version = 0;
  };
  struct MeshEntry {
    std::weak_ptr<Mesh> source;
    MeshBuffers buffers;
    uint64_t version = 0;
  };
  struct ModelEntry {
    std::weak_ptr<Model> source;
    std::vector<MeshBuffers> batches;
    uint64_t signature = 0;
  };

  static void Upload(const Texture& texture, GLuint id);
  static void Upload(const VertexBatch& batch, MeshBuffers& buffers);
  static void Release(MeshBuffers& buffers);

  std::unordered_map<uint64_t, TextureEntry> textures_;
  std::unordered_map<uint64_t, MeshEntry> meshes_;
  std::unordered_map<uint64_t, ModelEntry> models_;
};

}  // namespace engine
