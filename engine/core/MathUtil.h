#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// Euler degrees (x, y, z) to a rotation: about z, then x, then y (q = qy · qx · qz).
glm::quat EulerToQuat(const glm::vec3& degrees);
// The inverse of EulerToQuat, each angle in [0, 360).
glm::vec3 QuatToEuler(const glm::quat& q);
// An angle in degrees brought into [0, 360).
float WrapDegrees(float degrees);

// Equal when the squared distance is below 1e-10.
bool ApproximatelyEqual(const glm::vec3& a, const glm::vec3& b);
// Equal when the quaternions' dot product exceeds 0.999999.
bool ApproximatelyEqual(const glm::quat& a, const glm::quat& b);

}  // namespace engine
