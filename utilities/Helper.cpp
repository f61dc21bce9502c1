/*
 * Draws random numbers through the active world, which is looked up on each call, so a change of
 * world takes effect at once.
 */
#include "utilities/Helper.h"

#include <stdexcept>

#include "engine/core/World.h"

namespace PELLORA {
namespace {

// caller only names the Helper method in the exception text.
engine::Random& Source(const char* caller) {
  engine::World* world = engine::World::Active();
  if (!world)
    throw std::logic_error(std::string("Helper.") + caller +
                           " draws from the active world's random source, but no engine::World is active; create one "
                           "first.");
  return world->random();
}

}  // namespace

int32_t Helper::RandomInt(int32_t min, int32_t max) { return Source("RandomInt").Range(min, max); }

float Helper::RandomFloat(float min, float max) { return Source("RandomFloat").Range(min, max); }

}  // namespace PELLORA
