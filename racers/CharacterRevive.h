#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "racers/Animals.h"

class Character;

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

// Falling, death and revive of a racer: the game-over sequence with its panel and countdown, the
// revive by cause, and a rival's return after a weapon's kill. Owned by its racer.
class CharacterRevive {
 public:
  explicit CharacterRevive(Character& racer) : racer_(racer) {}
  CharacterRevive(const CharacterRevive&) = delete;
  CharacterRevive& operator=(const CharacterRevive&) = delete;

  engine::Routine OnGameOver();
  engine::Routine OnDeadAnimal();
  void OnRewardContinueGame();
  void OnRespawnPlayer();
  void DecreaseSlider(float value);
  void CounterDown(float value);

 private:
  // The game-over panel with the revive offer; false (and nothing shown) when it is already up.
  bool ShowGameOverPanel();
  // The racer's own countdown, in real time.
  void StartCountDown();
  // The death-pose animator the revive stands up again: a Spider's or Snake's first child's,
  // else the shown model's own; nullptr when there is none.
  engine::Animator* DeathPoseAnimator() const;
  // Marks form `form` as offered in the current level's record and makes its button current.
  void MarkOffered(Animals form);
  // The player back on the last respawn point, keeping its lane; stays where it is without one.
  void MoveToRespawn();
  void StopRacer();

  Character& racer_;                 // the owner, which outlives this
  bool gameOverShown_ = false;       // the panel is up until a revive or the reload
  uint64_t countDownFillTween_ = 0;  // 0 while no countdown runs
  uint64_t countDownDigitsTween_ = 0;
  uint64_t sinkTween_ = 0;  // 0 while no drowned model goes down
  engine::Ref<engine::GameObject> sunkModel_;
  glm::vec3 sunkRestPosition_{0.0f};
};
