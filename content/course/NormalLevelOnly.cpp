/*
 * Deactivates its object if a game manager exists and reports a bonus level; otherwise does
 * nothing.
 */
#include "content/course/NormalLevelOnly.h"

#include "flow/GameManager.h"

namespace content {

void NormalLevelOnly::Start() { Apply(); }

void NormalLevelOnly::Apply() {
  if (const GameManager* game = GameManager::Instance(); game && game->isBonusLevel) gameObject().SetActive(false);
}

}  // namespace content
