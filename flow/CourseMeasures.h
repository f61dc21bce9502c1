#pragma once

#include <glm/glm.hpp>

// Measures of the laid course that the track layout, the racers and the piece builders share.
namespace course_measures {

// A Monkey piece stands this much higher (metres, world up) than the level before it: the
// height of its climbing wall, and with it the lift of everything after it.
inline constexpr float kMonkeyLift = 8.558f;

// The Squirrel bridge's trunk, as built and while a racer crosses it (seen through).
inline constexpr glm::vec4 kTrunkOpaque{0.5849056f, 0.323878f, 0.0f, 1.0f};
inline constexpr glm::vec4 kTrunkSeeThrough{0.5849056f, 0.323878f, 0.0f, 0.3f};

}  // namespace course_measures
