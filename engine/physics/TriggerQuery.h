#pragma once

namespace engine {

// Whether a scene query reports trigger colliders.
enum class TriggerQuery { Include, Exclude };

}  // namespace engine
