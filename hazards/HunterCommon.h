#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Rigidbody;
}
class Character;

// What the javelin and the sword hunter share: finding the racer they hunt and holding the racer
// that knocked one over.
namespace hunter_common {

// The push a hunter's strike gives the racer it knocks over.
inline constexpr float kKnockForce = 10.0f;

// Which racer a hunter attacks: 0 the player's, 1 and 2 the rivals (the characters on the game
// controller's rival upgrade managers). nullptr for any other value or a racer not in the scene.
Character* ResolveTarget(int hunting);

// The racer that knocked a hunter over is held in x and y, turns no more and weighs 10 kg; the
// restore routine then frees it step by step.
void HoldRacer(engine::Rigidbody& body);
// 0.5 s later only x stays held (the racer may move vertically again); 0.5 s after that its mass
// is 1 again. Run it on the body itself.
engine::Routine RestoreConstraints(engine::Ref<engine::Rigidbody> body);

}  // namespace hunter_common
