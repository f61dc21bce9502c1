/*
 * Looks up a hunter's racer and times the hold after a knock. HoldRacer applies the hold at once,
 * and RestoreConstraints must be started afterwards to undo it in two steps.
 */
#include "hazards/HunterCommon.h"

#include "care/UpgradeManager.h"
#include "engine/physics/Rigidbody.h"
#include "flow/GameManager.h"
#include "racers/Character.h"
#include "racers/Player.h"

namespace hunter_common {

namespace {
constexpr float kHeldMass = 10.0f;
constexpr double kHoldSeconds = 0.5;
}  // namespace

Character* ResolveTarget(int hunting) {
  GameManager* game = GameManager::Instance();
  switch (hunting) {
    case 2: {
      // A missing game controller or an empty manager reference both end in nullptr, so callers
      // must check the result.
      UpgradeManager* rival = game ? game->_Enemy2UpgradeManager.get() : nullptr;
      return rival ? rival->gameObject().GetComponent<Character>() : nullptr;
    }
    case 1: {
      UpgradeManager* rival = game ? game->_Enemy1UpgradeManager.get() : nullptr;
      return rival ? rival->gameObject().GetComponent<Character>() : nullptr;
    }
    case 0: return Player::Instance();
    default: return nullptr;
  }
}

void HoldRacer(engine::Rigidbody& body) {
  using C = engine::RigidbodyConstraints;
  // Z is left free, so the racer can still move along the course.
  body.SetConstraints(C::FreezePositionX | C::FreezePositionY | C::FreezeRotation);
  body.SetMass(kHeldMass);
}

engine::Routine RestoreConstraints(engine::Ref<engine::Rigidbody> body) {
  using C = engine::RigidbodyConstraints;
  co_await engine::WaitSeconds{kHoldSeconds};
  // The body may be destroyed during either wait, so the reference is tested after both.
  if (!body) co_return;
  body->SetConstraints(C::FreezePositionX | C::FreezeRotation);
  co_await engine::WaitSeconds{kHoldSeconds};
  // The mass goes to a fixed 1, not to the value it had before the hold.
  if (body) body->SetMass(1.0f);
}

}  // namespace hunter_common
