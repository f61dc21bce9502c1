#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneInstance.h"
#include "racers/Character.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The player's racer.
class Player : public Character {
 public:
  static Player* Instance() { return engine::SceneInstance<Player>::Get(); }

  bool isClimbing = false;
  bool isCollisionExit = false;
  std::vector<float> pos;  // marker height per Animals value (15 entries)
  float snakeHeight = 0.0f;
  int deadCounter = 0;  // stars lost in this race
  engine::Ref<engine::Image> handImage;
  engine::Ref<engine::Text> huntingText;
  float distY = 0.0f;
  bool isFalling = false;
  float sensitivity = 0.0f;
  float defaultSensitivity = 0.0f;
  float h = 0.0f;
  float limit = 0.0f;
  bool isTriggerBonusLine = false;
  bool isDiveShark = false;

  void Move() override;
};
