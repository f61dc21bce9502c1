/*
 * Adds up scaled frame time on the one object that Awake claims and Instance returns.
 */
#include "utilities/GameTimer.h"

#include "engine/core/OldestInstance.h"
#include "engine/core/World.h"

namespace PELLORA {

GameTimer* GameTimer::Instance() { return engine::OldestInstance<GameTimer>::Get(); }

void GameTimer::Awake() { engine::OldestInstance<GameTimer>::Claim(*this); }

void GameTimer::Update() { _timer += world().time().deltaTime; }

}  // namespace PELLORA
