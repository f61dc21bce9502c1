#pragma once

#include "engine/core/Routine.h"

class Character;

namespace engine {
class GameObject;
}  // namespace engine

// The forms' motion effects: the camera shake of a switch, the penguin's sway, the turtle's spin,
// the ducks' paddling, the snake's and spider's rise, and the shark hint. Owned by its racer.
class CharacterMotion {
 public:
  explicit CharacterMotion(Character& racer) : racer_(racer) {}
  CharacterMotion(const CharacterMotion&) = delete;
  CharacterMotion& operator=(const CharacterMotion&) = delete;

  void ShakeCamera();
  void AnimatePenguine();
  void StopAnimatePenguine();
  void AnimateTurtle(bool isRotate);
  engine::Routine TurtleDelaySpeed();
  engine::Routine AnimateDucks(bool isStart);
  void OnMoveSnake(bool isUpDirection, engine::GameObject& model, float amount, float delay);
  void SharkTutorial();

 private:
  Character& racer_;  // the owner, which outlives this
};
