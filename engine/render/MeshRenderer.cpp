/*
 * Keeps what one object draws: a model, a list of material slots and blend shape weights. A lone
 * mesh is wrapped in a one-part model, so later steps handle only models. Each slot has a flag
 * telling whether its material is a private copy; the two lists are resized together, and the
 * flags decide when a shared material must be cloned before it is handed out for editing.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

void MeshRenderer::SetMesh(std::shared_ptr<Mesh> mesh) {
  if (!mesh) {
    model_.reset();
    return;
  }
  // The name is read before the next line moves the mesh away.
  auto m = std::make_shared<Model>(mesh->name());
  m->AddPart(std::move(mesh), glm::vec3(0.0f));
  model_ = std::move(m);
}

void MeshRenderer::SetModel(std::shared_ptr<Model> model) { model_ = std::move(model); }

std::shared_ptr<Mesh> MeshRenderer::mesh() const {
  return model_ && model_->partCount() > 0 ? model_->parts().front().mesh : nullptr;
}

std::shared_ptr<Material> MeshRenderer::sharedMaterial() const { return materialForSlot(0); }

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  EnsureSlots(1);
  materials_[0] = std::move(material);
  // Clearing the flag makes the next material() call clone the newly shared material instead of
  // handing it out for editing.
  ownCopy_[0] = false;
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_ = std::move(materials);
  ownCopy_.assign(materials_.size(), false);
}

void MeshRenderer::EnsureSlots(size_t count) {
  if (materials_.size() < count) {
    materials_.resize(count);
    ownCopy_.resize(count, false);
  }
}

std::shared_ptr<Material> MeshRenderer::material() {
  EnsureSlots(1);
  if (!ownCopy_[0]) {
    // The clone replaces the shared pointer in the slot, so sharedMaterial() also returns the copy
    // from here on.
    materials_[0] = materials_[0] ? materials_[0]->Clone() : std::make_shared<Material>("Default");
    ownCopy_[0] = true;
  }
  return materials_[0];
}

const std::vector<std::shared_ptr<Material>>& MeshRenderer::materials() {
  // At least one slot exists even without a model. A model whose highest slot is 2 gives three
  // entries; surplus slots set earlier stay and are copied too.
  EnsureSlots(static_cast<size_t>(std::max(model_ ? model_->materialSlotCount() : 1, 1)));
  for (size_t i = 0; i < materials_.size(); ++i) {
    if (ownCopy_[i]) continue;
    materials_[i] = materials_[i] ? materials_[i]->Clone() : std::make_shared<Material>("Default");
    ownCopy_[i] = true;
  }
  return materials_;
}

std::shared_ptr<Material> MeshRenderer::materialForSlot(int slot) const {
  if (slot < 0 || static_cast<size_t>(slot) >= materials_.size()) return nullptr;
  return materials_[static_cast<size_t>(slot)];
}

void MeshRenderer::SetBlendShapeWeight(int index, float weight) {
  if (index < 0 || index >= Mesh::kMaxBlendShapes) {
    Log::Error("MeshRenderer on \"" + name() + "\": blend shape index " + std::to_string(index) + " is out of range");
    return;
  }
  // Grows on demand: setting index 3 on an empty list stores four weights, the first three 0.
  if (weights_.size() <= static_cast<size_t>(index)) weights_.resize(static_cast<size_t>(index) + 1, 0.0f);
  weights_[static_cast<size_t>(index)] = std::clamp(weight, 0.0f, 100.0f);
}

float MeshRenderer::GetBlendShapeWeight(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= weights_.size()) return 0.0f;
  return weights_[static_cast<size_t>(index)];
}

Bounds MeshRenderer::worldBounds() const {
  if (!model_) return Bounds{};
  return model_->bounds().Transformed(transform().localToWorldMatrix());
}

}  // namespace engine
