#pragma once

// Tuning numbers that the player, the rivals and the racer builder all go by, spelled once.
namespace racer_measures {

inline constexpr int kSkinLevelForms = 8;    // Leopard to Bull have skins
inline constexpr int kDuckCount = 6;         // ducks in the Duck form's row
inline constexpr float kHighAirGate = 5.0f;  // an air gate above this height carries a high path
inline constexpr float kHighSnakeHeight = 8.715f;
inline constexpr float kLowSnakeHeight = 0.125f;    // the Snake's ride height until an air gate says more
inline constexpr float kSnakeSwingDegrees = 10.0f;  // either side of straight ahead
inline constexpr float kSnakeSwingSeconds = 0.35f;  // one way
inline constexpr float kSnakeWindDegrees = 10.0f;   // per frame, whatever the frame time
inline constexpr float kGateTurnSeconds = 1.0f;     // Spider turning to climb or back
inline constexpr float kGorillaClimbSeconds = 0.65f;

}  // namespace racer_measures
