#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}  // namespace engine

class UIManager;

namespace content {

// Writes each upgrade button's level label from the HUD's stored skin levels (`animalLevels`,
// read at the HUD's first frame), so the player sees which price range the button is in. The
// stored level 0 is the animal's first level and reads "LV 1".
class UpgradeLevels : public engine::Component {
 public:
  engine::Ref<UIManager> ui;
  std::vector<engine::Ref<engine::Text>> labels;  // one per upgrade button, in animal order

  // The label of stored skin level `level`.
  static std::string Caption(int level);

  void LateUpdate() override;
};

}  // namespace content
