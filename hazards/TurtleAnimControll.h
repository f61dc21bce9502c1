#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}  // namespace engine

// The stand-alone animation control of a turtle model: on-screen buttons set its animator's
// booleans and triggers, and the horizontal input axis turns an optional platform under it.
// The fields mirror the animator's booleans; all false at start.
class TurtleAnimControll : public engine::Component {
 public:
  static constexpr float kPlatformDegreesPerSecond = 40.0f;  // at full axis

  engine::Ref<engine::GameObject> platformTF;  // may be empty
  engine::Ref<engine::Animator> myAnim;
  bool hide = false;
  bool walk = false;
  bool eat = false;
  bool dead = false;
  bool run = false;
  bool rest = false;

  // Turns the platform about the vertical axis by the engine's "Horizontal" input axis.
  void Update() override;

  void ButtonHide();
  void ButtonWalk();
  void ButtonRest();
  void ButtonEat();
  void ButtonAttack1();
  void ButtonGetHitR();
  void ButtonGetHitD();
  void ButtonGetHitL();
  void ButtonGetHitU();
  void ButtonGetHitB();
  // The first press from alive fires "DeadT"; every press toggles "Dead".
  void ButtonDead();
  void ButtonWalkRun();

 private:
  enum Flag : unsigned { kHide = 1, kWalk = 2, kRest = 4, kDead = 8 };
  // Sets the named booleans (and their fields) false.
  void Clear(unsigned flags);
  // Flips `field` and hands the new value to `parameter`.
  void Toggle(bool& field, std::string_view parameter);
  // Clears every state boolean, then fires `trigger`.
  void Action(std::string_view trigger);
};
