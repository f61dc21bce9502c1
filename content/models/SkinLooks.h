#pragma once

#include <array>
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

// The four skins of every player animal: skin 0 is the animal's own coat; skins 1 to 3 paint it
// in colour schemes of their own (stripes, spots, a check), each picked per animal from a
// palette of bright coats to lie far from the animal's own colour and from its other skins, so
// that each reads at a glance on a phone. The textures are the coat's colours as painted: they
// go on paintable models (AnimalModels::MakePaintable) whose coat is white. The previews of
// skins 1 to 3 are UI atlas sprites painted from the same schemes.
class SkinLooks {
 public:
  static constexpr int kSkins = 4;
  // A preview's side in atlas pixels: the upgrade button shows it at this many canvas units.
  static constexpr int kPreviewSize = 128;

  struct Scheme {
    glm::vec4 base;  // most of the coat
    glm::vec4 mark;  // the pattern laid over it
  };

  // The schemes of skins 0 .. kSkins - 1 of an animal whose own colour is `body` (skin 0 is
  // `body` throughout).
  static std::array<Scheme, kSkins> Schemes(const glm::vec4& body);
  // The coat's texture of skin `skin` for an animal whose own colour is `body`; painted on
  // first draw.
  static std::shared_ptr<engine::Texture> Texture(const glm::vec4& body, int skin);
  // The texture of the Monkey's second material (face, hands and belly, tinted light): white for
  // skin 0, a pale wash of the skin's base after.
  static std::shared_ptr<engine::Texture> FaceTexture(const glm::vec4& body, int skin);
  // The atlas name of the preview of skin `skin` (1 .. 3) of `animal`.
  static std::string PreviewName(Animals animal, int skin);
  // Three previews per animal.
  static std::vector<engine::SpriteRecipe> PreviewSprites();
};

}  // namespace content
