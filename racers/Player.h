#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneInstance.h"
#include "racers/Character.h"

namespace engine {
class Image;
class Text;
class VirtualJoystick;
}  // namespace engine

// The player's racer.
class Player : public Character {
 public:
  static Player* Instance() { return engine::SceneInstance<Player>::Get(); }

  bool isClimbing = false;
  bool isCollisionExit = false;  // a wall top was reached: no more climbing in this load
  std::vector<float> pos;        // marker height per Animals value (15 entries)
  float snakeHeight = 0.0f;      // world height of the Snake through an air zone
  int deadCounter = 0;           // stars lost in this race
  engine::Ref<engine::Image> handImage;
  engine::Ref<engine::Text> huntingText;
  float distY = 0.0f;  // world height below which the Bird climbs fast
  bool isFalling = false;
  float sensitivity = 0.0f;  // steering strength in bonus levels
  float defaultSensitivity = 0.0f;
  float h = 0.0f;  // joystick axis of the latest steering step, -1 .. 1
  float limit = 0.0f;
  bool isTriggerBonusLine = false;
  bool isDiveShark = false;
  engine::Ref<engine::VirtualJoystick> joystick;  // steering in bonus levels; may be empty

  // Skin-level bonus on the speeds, the marker's spin, opaque trunk bridges.
  void Start() override;
  // The base frame hook, then the marker height and the water timer.
  void Update() override;
  // Forward run, climbing, the gravity-free forms, bonus steering.
  void Move() override;
  // Climbing walls, and the landing after a drop from one.
  void OnCollisionStay(const engine::Collision& collision) override;
  // The base hook, then wall tops, the bonus finish, the shark dive and the Snake's air height.
  void OnTriggerEnter(engine::Collider& other) override;

  // Joystick steering in a bonus level.
  void TouchpadHandler();
  // The timed end of a shark dive.
  engine::Routine LandShark();
  // stopShake removes every running camera shake; invokeShake starts the Elephant's lasting
  // rumble (a one-off jolt instead in a bonus level, and whenever invokeShake is false).
  void OnShakeCamera(bool stopShake, bool invokeShake);

 private:
  void SetMonkeyClimbing(bool climbing);
};
