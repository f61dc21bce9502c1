/*
 * Logs each pause change as one Info line and keeps no state.
 */
#include "services/AppTrackingTransparency.h"

#include "engine/core/Log.h"

namespace PELLORA {

void AppTrackingTransparency::OnApplicationPause(bool paused) { engine::Log::Info(paused ? "True" : "False"); }

}  // namespace PELLORA
