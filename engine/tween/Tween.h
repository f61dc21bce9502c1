#pragma once

#include <glm/glm.hpp>

#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenState.h"

namespace engine {

class GameObject;
class TweenManager;
class World;

// Starting tweens. Each call queues one tween on the target's world's TweenManager and returns
// its handle for the options (ease, delay, loop, time scale, callbacks). Defaults: 1 s,
// easeOutExpo, no delay, no loop, scaled time. The start value is read when the tween starts
// (after its delay). Per-axis tweens drive only the axes they name. Rotations are Euler degrees.
// Without a TweenManager in the world a call logs an error and returns an empty handle.
class Tween {
 public:
  // --- Position ---
  static TweenHandle Move(GameObject& target, const glm::vec3& to, float seconds = 1.0f);
  static TweenHandle MoveX(GameObject& target, float to, float seconds = 1.0f);
  static TweenHandle MoveY(GameObject& target, float to, float seconds = 1.0f);
  static TweenHandle MoveZ(GameObject& target, float to, float seconds = 1.0f);
  static TweenHandle MoveLocal(GameObject& target, const glm::vec3& to, float seconds = 1.0f);
  static TweenHandle MoveLocalX(GameObject& target, float to, float seconds = 1.0f);
  static TweenHandle MoveLocalY(GameObject& target, float to, float seconds = 1.0f);
  static TweenHandle MoveLocalZ(GameObject& target, float to, float seconds = 1.0f);
  static TweenHandle MoveAxes(GameObject& target, Space space, Axes axes, const glm::vec3& to, float seconds = 1.0f);

  // --- Scale (local) ---
  static TweenHandle Scale(GameObject& target, const glm::vec3& to, float seconds = 1.0f);
  static TweenHandle ScaleX(GameObject& target, float to, float seconds = 1.0f);
  static TweenHandle ScaleY(GameObject& target, float to, float seconds = 1.0f);
  static TweenHandle ScaleZ(GameObject& target, float to, float seconds = 1.0f);
  // "Scale to x 1, y 1": z is left alone.
  static TweenHandle ScaleXY(GameObject& target, float x, float y, float seconds = 1.0f);
  static TweenHandle ScaleAxes(GameObject& target, Axes axes, const glm::vec3& to, float seconds = 1.0f);
  // Peaks near `amount` at 11 % of the time, wobbles and ends exactly at the start scale.
  static TweenHandle PunchScale(GameObject& target, const glm::vec3& amount, float seconds = 1.0f);
  // Swings towards `amount` and past the start the other way, ending at the start scale.
  static TweenHandle ShakeScale(GameObject& target, const glm::vec3& amount, float seconds = 1.0f);

  // --- Rotation to Euler angles, the short way round on each axis ---
  static TweenHandle Rotate(GameObject& target, const glm::vec3& degrees, float seconds = 1.0f);
  static TweenHandle RotateLocal(GameObject& target, const glm::vec3& degrees, float seconds = 1.0f);
  static TweenHandle RotateX(GameObject& target, float degrees, float seconds = 1.0f);
  static TweenHandle RotateY(GameObject& target, float degrees, float seconds = 1.0f);
  static TweenHandle RotateZ(GameObject& target, float degrees, float seconds = 1.0f);
  static TweenHandle RotateLocalX(GameObject& target, float degrees, float seconds = 1.0f);
  static TweenHandle RotateLocalY(GameObject& target, float degrees, float seconds = 1.0f);
  static TweenHandle RotateLocalZ(GameObject& target, float degrees, float seconds = 1.0f);
  static TweenHandle RotateAxes(GameObject& target, Space space, Axes axes, const glm::vec3& degrees,
                                float seconds = 1.0f);
  // By `degrees` about `axis`: the object's own axis (Space::Local) or a world axis through its
  // pivot. Speed is in degrees per second; a whole turn looped spins on seamlessly.
  static TweenHandle RotateBy(GameObject& target, const glm::vec3& axis, float degrees, float seconds = 1.0f,
                              Space space = Space::Local);

  // --- Plain values, handed to the update callback; they stop when `owner` is destroyed ---
  static TweenHandle Value(GameObject& owner, float from, float to, float seconds = 1.0f);
  static TweenHandle Value(GameObject& owner, const glm::vec3& from, const glm::vec3& to, float seconds = 1.0f);
  static TweenHandle Color(GameObject& owner, const glm::vec4& from, const glm::vec4& to, float seconds = 1.0f);
  // Not tied to an object: runs on the active world until it ends or is cancelled.
  static TweenHandle Value(float from, float to, float seconds = 1.0f);

  // --- Control (the target's world, or the active world for ids) ---
  static void Cancel(TweenId id);
  // Stops every tween of the object.
  static void CancelAll(GameObject& target);
  static bool IsTweening(GameObject& target);

  // The world's manager; logs an error and gives nullptr when it has none. World may be null.
  static TweenManager* ManagerOf(World* world);

 private:
  static TweenHandle Make(World* world, GameObject* target, TweenKind kind, Axes axes, const glm::vec4& from,
                          const glm::vec4& to, float seconds);
};

}  // namespace engine
