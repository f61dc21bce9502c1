#pragma once

#include "engine/core/Component.h"

namespace engine {

// The attribution SDK's receiver of native messages: the stand-in sends none, so it only marks
// the object that a start-up made for it.
class AttributionReceiver final : public Component {
 public:
};

}  // namespace engine
