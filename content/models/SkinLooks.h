#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/SpriteRecipe.h"
#include "racers/Animals.h"

namespace engine {
class Texture;
}  // namespace engine

namespace content {

// The four skins of every player animal: skin 0 is the plain coat; skins 1 to 3 lay a pattern in
// a colour scheme of their own over it (dark stripes, gold with purple spots, a cyan check), so
// that each reads at a glance on a phone. The textures multiply the animal's own colours. The
// previews of skins 1 to 3 are UI atlas sprites painted from the same schemes.
class SkinLooks {
 public:
  static constexpr int kSkins = 4;
  // A preview's side in atlas pixels: the upgrade button shows it at this many canvas units.
  static constexpr int kPreviewSize = 128;

  // The main texture of skin `skin` (0 .. kSkins - 1); painted on first draw.
  static std::shared_ptr<engine::Texture> Texture(int skin);
  // The colour a skin gives the coat, for the props and the previews.
  static glm::vec4 Tint(int skin);
  static glm::vec4 Mark(int skin);
  // The atlas name of the preview of skin `skin` (1 .. 3) of `animal`.
  static std::string PreviewName(Animals animal, int skin);
  // Three previews per animal.
  static std::vector<engine::SpriteRecipe> PreviewSprites();
};

}  // namespace content
