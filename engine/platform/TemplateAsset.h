#pragma once

#include "engine/core/Template.h"
#include "engine/platform/ScriptableObject.h"

namespace engine {

// An object template kept with the registered assets, so code can load a folder of templates
// (Resources::LoadAll<TemplateAsset>("Folder")) the way it loads other assets.
class TemplateAsset : public ScriptableObject {
 public:
  TemplateAsset() = default;
  explicit TemplateAsset(Template t) : prefab(std::move(t)) {}

  Template prefab;
};

}  // namespace engine
