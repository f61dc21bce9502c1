/*
 * Queues the object's delayed destruction once, with no per-frame timer.
 */
#include "hazards/ClearParticle.h"

#include "engine/core/World.h"

void ClearParticle::Start() { world().Destroy(gameObject(), kLifetime); }
