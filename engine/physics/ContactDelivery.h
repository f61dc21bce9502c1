#pragma once

#include "engine/physics/Collision.h"
#include "engine/physics/ContactTracker.h"

namespace engine {

class Collider;
class GameObject;

// Calls the contact hooks of one step's events, each on both sides: the components of the
// collider's own object, then those of its body's object when that is another. Hooks may
// disable, deactivate or destroy anything: before every call the pair must still be in the
// simulation, and components added by a hook are not called for the event that added them.
class ContactDelivery {
 public:
  void Deliver(const ContactTracker& tracker);

 private:
  void DeliverSide(const ContactTracker& tracker, const ContactTracker::Pair& pair, ContactTracker::Phase phase,
                   bool sideA);
  void FillCollision(const ContactTracker& tracker, const ContactTracker::Pair& pair, ContactTracker::Phase phase,
                     bool sideA);
  // False when the pair left the simulation along the way.
  bool CallAll(const ContactTracker& tracker, const ContactTracker::Pair& pair, GameObject& object,
               ContactTracker::Phase phase, Collider& other);

  Collision collision_;  // reused: its point list keeps its storage from step to step
};

}  // namespace engine
