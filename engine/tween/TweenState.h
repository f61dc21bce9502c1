#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

// 0 means none; ids grow with every tween made, so they are never reused.
using TweenId = uint64_t;

enum class LoopType : uint8_t { None, Loop, PingPong };
enum class Space : uint8_t { World, Local };

// Which components of a position, scale or Euler triple a tween drives.
enum class Axes : uint8_t { X = 1, Y = 2, Z = 4, XY = 3, XZ = 5, YZ = 6, XYZ = 7 };

enum class TweenKind : uint8_t {
  Position,  // world position
  LocalPosition,
  Scale,     // local scale; punch and shake are scale tweens with those curves
  Rotation,  // world Euler angles, the short way round on each axis
  LocalRotation,
  RotateBy,       // by `angle` degrees about `axis`, the object's own axis
  RotateByWorld,  // about a world axis through the object's pivot
  Float,          // a plain value handed to the update callback
  Vector,
  Color,
};

// A callback and, optionally, the object or component it belongs to; once that owner is gone
// the callback is skipped.
template <class Fn>
struct TweenCallback {
  Fn fn;
  std::weak_ptr<const void> owner;
  const Lifetime* ownerObject = nullptr;  // what `owner` guards; read only while it lives
  bool hasOwner = false;
  mutable bool failed = false;  // it threw once: reported, and not called again

  bool Callable() const { return fn && !failed && !(hasOwner && owner.expired()); }
};

struct TweenCallbacks {
  TweenCallback<std::function<void()>> start;
  TweenCallback<std::function<void()>> complete;
  TweenCallback<std::function<void(float)>> update;  // the value (float tweens) or the eased weight
  TweenCallback<std::function<void(const glm::vec3&)>> updateVector;
  TweenCallback<std::function<void(const glm::vec4&)>> updateColor;
};

// One tween as the manager keeps it. Times in seconds; `from` is captured when the tween starts
// (after its delay), except for value tweens, whose start is given.
struct TweenState {
  TweenId id = 0;
  TweenKind kind = TweenKind::Float;
  Axes axes = Axes::XYZ;
  Ease ease = kDefaultEase;
  LoopType loop = LoopType::None;
  bool ignoreTimeScale = false;
  bool hasTarget = false;
  bool started = false;
  bool reversed = false;  // on the way back of a ping-pong
  bool dead = false;      // ended, cancelled or its target gone; removed after the pass
  int passesLeft = 1;     // passes still to run, the current one included; < 0 endless

  Ref<GameObject> target;
  const GameObject* targetKey = nullptr;  // identity only, never dereferenced: a quick pre-check before `target`
  glm::vec4 from{0.0f};
  glm::vec4 to{0.0f};
  glm::vec3 axis{0.0f, 1.0f, 0.0f};  // rotate-by only
  glm::quat startRotation{1.0f, 0.0f, 0.0f, 0.0f};
  float duration = 1.0f;
  float speed = 0.0f;  // > 0: the duration is distance / speed, fixed at the start
  float delayLeft = 0.0f;
  double elapsed = 0.0;  // within the current pass

  std::unique_ptr<TweenCallbacks> callbacks;  // most tweens have none
};

}  // namespace engine
