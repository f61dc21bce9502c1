#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactTracker.h"

namespace engine {

class Collider;
class Component;
class GameObject;

// Calls the contact hooks of one step's events, each on both sides: the components of the
// collider's own object, then those of its body's object when that is another. Hooks may
// disable, deactivate or destroy anything: before every call the pair must still be in the
// simulation, and components added by a hook are not called for the event that added them.
class ContactDelivery {
 public:
  void Deliver(const ContactTracker& tracker);

 private:
  // One side of an event as it is being delivered.
  struct Side {
    Collider* self;
    Collider* other;
    const Component* body;  // self's body when the side began, or nullptr
    bool sideA;
    bool filled;  // the collision is filled for this side
  };

  void DeliverSide(const ContactTracker& tracker, const ContactTracker::Pair& pair, ContactTracker::Phase phase,
                   bool sideA);
  void FillCollision(const ContactTracker& tracker, const ContactTracker::Pair& pair, ContactTracker::Phase phase,
                     const Side& side);
  // False when the pair left the simulation along the way.
  bool CallAll(const ContactTracker& tracker, const ContactTracker::Pair& pair, GameObject& object,
               ContactTracker::Phase phase, Side& side);

  // Reports a hook's exception and disables its component, which then hears no more contacts
  // until it is enabled again (contact hooks reach disabled components, so that alone would
  // report the same fault every step).
  void Fail(Component& c, const char* hook);
  // Whether `c` was disabled by a fault and has stayed so.
  bool Failed(const Component& c);

  std::vector<Ref<Component>> failed_;
  // One per side, reused: their point lists keep their storage, and a side that meets the same
  // collider step after step keeps its references to it.
  Collision collisions_[2];
};

}  // namespace engine
