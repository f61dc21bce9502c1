#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "racers/Character.h"

// A rival racer: the player's forms and surface rules, but it picks its forms itself. Every
// zone gate, trunk bridge, branch and climbing wall it meets schedules the suiting form after a
// random reaction delay drawn from multiples of transformTime.
class Enemy : public Character {
 public:
  // Operation words of a scheduled transformation.
  static constexpr std::string_view kDestroyBranch = "destroyBranch";  // break the branch after the switch
  static constexpr std::string_view kClimbing = "Climbing";            // start climbing after the switch
  static constexpr std::string_view kAir = "air";                      // nothing more
  static constexpr std::string_view kPlain = "abc";                    // nothing more

  bool isRun = false;
  bool isCollidedBranch = false;  // a branch reaction is under way
  // The scheduling lock: a transformation is scheduled and has not happened yet; surface gates
  // passed meanwhile change the surface but schedule nothing.
  bool isWaterTrigger = false;
  bool isClimbing = false;
  bool isCollisionExit = false;  // a wall top was reached in this load
  bool isEnemySnakeOnPath = false;
  bool isReadyToClimb = false;  // the Monkey for a wall is scheduled; true for the rest of the load
  bool isTurtle = false;        // once sent into a turtle zone, every switch ends with AnimateTurtle(true)
  float transformTime = 1.0f;   // base of the reaction delays, seconds
  float playerDistance = 0.0f;  // read only by OnCalculateTransformTime
  int enemyIndex = 0;           // 1 or 2: which rival this is
  std::string giantAnimal;      // unused: the game controller's giant form is taken
  float snakeHeight = 0.0f;     // world height of the Snake through an air zone

  // Skin levels: the look through the racer's UpgradeManager, then the speed bonus.
  void Start() override;
  // Replaces the base frame hook: winds the Snake around its own path, leaves the idle pose.
  void Update() override;
  // Forward run, climbing and the gravity-free forms.
  void Move() override;
  // The base hook, then the branch reaction and the climbing wall.
  void OnCollisionEnter(const engine::Collision& collision) override;
  // The base hook, then the trunk bridge, the wall top and the Snake's air height.
  void OnTriggerEnter(engine::Collider& other) override;
  // The rival's own gate handling, then the surface rules (not after a hunter's volume).
  void OnTriggerExit(engine::Collider& other) override;

  // Switches to `TransformName` after a delay drawn evenly from [From, To] seconds (0 and 0: the
  // next frame), then carries out `operation` on `other` (may be empty).
  engine::Routine OnTransformAnimal(std::string TransformName, float From, float To,
                                    engine::Ref<engine::GameObject> other, std::string operation);
  // Unused by the race: a rival far behind the player reacts slowly, one ahead at once.
  void OnCalculateTransformTime();

 private:
  // Schedules `form` after a delay in [from × T, to × T] with nothing more to do.
  void Schedule(Animals form, float from = 0.75f, float to = 2.0f);
  // Schedules `form` for a surface gate unless a transformation is already waiting.
  bool ScheduleUnlocked(Animals form, float to = 2.0f);
  // Leaving the gates that do more than schedule a form.
  void LeaveAir(engine::GameObject& gate);
  void LeaveGround(engine::GameObject& gate);
  void LeaveFinishLine(engine::GameObject& gate);
  // What goes with scheduling a mud, turtle or tree form.
  void StartMudParticles();
  void MarkTurtle();
  void SwingGorilla();
  static bool ButtonShown(Animals form);
};
