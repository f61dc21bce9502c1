#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Model.h"

namespace engine {

// Draws a mesh or a model at its object's transform. Each model part uses the material of its
// slot. Materials start shared (the same object may sit on many renderers; changing it changes
// them all); material()/materials() give this renderer its own copies on first access, after
// which changes to the shared ones no longer reach it.
class MeshRenderer : public Component {
 public:
  // One part, slot 0, untinted. nullptr draws nothing.
  void SetMesh(std::shared_ptr<Mesh> mesh);
  void SetModel(std::shared_ptr<Model> model);
  // May be nullptr.
  const std::shared_ptr<Model>& model() const { return model_; }
  // The first part's mesh, or nullptr.
  std::shared_ptr<Mesh> mesh() const;

  // Slot 0; may be nullptr (drawn white).
  std::shared_ptr<Material> sharedMaterial() const;
  void SetSharedMaterial(std::shared_ptr<Material> material);
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  // This renderer's own copy of slot 0 (made now if needed; never nullptr).
  std::shared_ptr<Material> material();
  // This renderer's own copies of every slot the model uses.
  const std::vector<std::shared_ptr<Material>>& materials();
  // The material drawing `slot`: nullptr when the slot has none.
  std::shared_ptr<Material> materialForSlot(int slot) const;

  // The last frame in which a camera's view held this renderer (-1: never), set while drawing.
  int64_t lastSeenFrame() const { return lastSeenFrame_; }
  void MarkSeen(int64_t frame) { lastSeenFrame_ = frame; }
  bool visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  // A soft dark disc under the object on the first surface below it.
  bool castBlobShadow() const { return castBlobShadow_; }
  void SetCastBlobShadow(bool cast) { castBlobShadow_ = cast; }
  // Whether blob shadows and decals may land on this object (ground pieces: yes).
  bool receiveBlobShadows() const { return receiveBlobShadows_; }
  void SetReceiveBlobShadows(bool receive) { receiveBlobShadows_ = receive; }

  // Weight 0..100 of blend shape `index` of every part mesh that has it; values outside are
  // clamped; a negative index is logged and ignored.
  void SetBlendShapeWeight(int index, float weight);
  float GetBlendShapeWeight(int index) const;
  const std::vector<float>& blendShapeWeights() const { return weights_; }

  // The model's box in world space (empty without a model).
  Bounds worldBounds() const;

 private:
  void EnsureSlots(size_t count);

  std::shared_ptr<Model> model_;
  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<bool> ownCopy_;  // per slot: materials_[slot] is this renderer's copy
  std::vector<float> weights_;
  bool visible_ = true;
  int64_t lastSeenFrame_ = -1;
  bool castBlobShadow_ = false;
  bool receiveBlobShadows_ = true;
};

}  // namespace engine
