#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

// A picture laid on the ground below the object: a flat square just above the first surface
// under it (the same search as blob shadows), turned with the object's heading. The picture is
// the material's "_ShadowTex" (else "_MainTex", else a soft disc), tinted by its "_Color".
class ProjectorDecal : public Component {
 public:
  float orthographicSize = 1.0f;  // half the side of the square, metres
  float aspectRatio = 1.0f;       // width / depth

  // Shared like a renderer's shared material; may be nullptr (drawn as a grey disc).
  const std::shared_ptr<Material>& material() const { return material_; }
  void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

 private:
  std::shared_ptr<Material> material_;
};

}  // namespace engine
