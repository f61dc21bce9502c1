#pragma once

#include "engine/core/Component.h"

// A scene's placeholder for screen recording; it does nothing.
class RecordingManager : public engine::Component {};
