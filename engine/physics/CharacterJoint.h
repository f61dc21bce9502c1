#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class btConeTwistConstraint;
class btDiscreteDynamicsWorld;

namespace engine {

class PhysicsWorld;
class Rigidbody;

// A ball-and-socket joint with a cone limit, for the limbs of a ragdoll: it holds the Rigidbody
// on its own object to `connectedBody` at the anchor point. The limbs may swing up to
// `swingLimit` degrees away from the pose they had when the joint was made and twist about
// `axis` up to `twistLimit` degrees either way. The joint acts while it is enabled, both bodies
// are in the simulation and at least one of them is not kinematic; the bodies it joins do not
// collide with each other. The own body is the one on the object when the joint is enabled.
// A joint without a body on its object, or without a connected body,
// does nothing.
class CharacterJoint : public Component {
 public:
  CharacterJoint();
  ~CharacterJoint() override;

  const Ref<Rigidbody>& connectedBody() const { return connectedBody_; }
  void SetConnectedBody(Rigidbody* body);
  // In the own object's local frame, metres.
  const glm::vec3& anchor() const { return anchor_; }
  void SetAnchor(const glm::vec3& anchor);
  // The anchor in the connected body's local frame. While `autoConfigureConnectedAnchor` is set
  // (the default) it is taken from the bodies' poses each time the joint is made.
  const glm::vec3& connectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(const glm::vec3& anchor);
  bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
  void SetAutoConfigureConnectedAnchor(bool automatic);
  // The twist axis in the own object's local frame (need not be unit; zero is ignored).
  const glm::vec3& axis() const { return axis_; }
  void SetAxis(const glm::vec3& axis);
  // Degrees, 0..180.
  float swingLimit() const { return swingLimit_; }
  void SetSwingLimit(float degrees);
  float twistLimit() const { return twistLimit_; }
  void SetTwistLimit(float degrees);

  // The joint is in the simulation now (both bodies there, one of them simulated).
  bool isActing() const { return inWorld_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;

  void Changed();

  Ref<Rigidbody> connectedBody_;
  glm::vec3 anchor_{0.0f};
  glm::vec3 connectedAnchor_{0.0f};
  bool autoConfigure_ = true;
  glm::vec3 axis_{1.0f, 0.0f, 0.0f};
  float swingLimit_ = 45.0f;
  float twistLimit_ = 30.0f;

  // --- Driven by PhysicsWorld while registered. ---
  PhysicsWorld* physics_ = nullptr;
  Ref<Rigidbody> body_;  // the body on its own object when the joint was enabled
  bool registered_ = false;
  bool dirty_ = true;                 // a setting changed: the constraint is made anew before it acts again
  const Rigidbody* madeA_ = nullptr;  // the bodies the constraint was made for
  const Rigidbody* madeB_ = nullptr;
  std::unique_ptr<btConeTwistConstraint> constraint_;
  btDiscreteDynamicsWorld* inWorld_ = nullptr;
};

}  // namespace engine
