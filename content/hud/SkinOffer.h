#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class LevelComplete;

namespace content {

// The level-complete screen's skin offer, on its "NEW SKIN" button. When the screen first shows
// it gives the screen the animal whose skin the panel awards: the first animal of the main page's
// offer that still has a skin to win. The panel then pictures that animal's next skin; with no
// animal left to dress the button stays hidden, as the main page's buttons do.
class SkinOffer : public engine::Component {
 public:
  engine::Ref<LevelComplete> screen;
  engine::Ref<engine::Image> preview;  // the panel's picture of the awarded skin
  engine::Ref<engine::Text> caption;   // the panel's line naming the animal

  void Start() override;

  // The animal the offer is for at level `levelNumber`, or none when every offered animal has
  // all its skins.
  static std::optional<int> OfferedAnimal(int levelNumber);
};

}  // namespace content
