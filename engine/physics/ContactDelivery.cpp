#include "engine/physics/ContactDelivery.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void ContactDelivery::Deliver(const ContactTracker& tracker) {
  for (const ContactTracker::Event& e : tracker.events()) {
    const auto& list = e.phase == ContactTracker::Phase::Exit ? tracker.previous() : tracker.current();
    const ContactTracker::Pair& pair = list[e.pair];
    DeliverSide(tracker, pair, e.phase, true);
    DeliverSide(tracker, pair, e.phase, false);
  }
}

void ContactDelivery::DeliverSide(const ContactTracker& tracker, const ContactTracker::Pair& pair,
                                  ContactTracker::Phase phase, bool sideA) {
  if (!tracker.Alive(pair)) return;
  Collider& self = sideA ? *pair.a : *pair.b;
  Collider& other = sideA ? *pair.b : *pair.a;
  if (!pair.trigger) FillCollision(tracker, pair, phase, sideA);
  GameObject& own = self.gameObject();
  Ref<Rigidbody> body = self.attachedRigidbody();
  if (!CallAll(tracker, pair, own, phase, other)) return;
  if (body && &body->gameObject() != &own) CallAll(tracker, pair, body->gameObject(), phase, other);
}

void ContactDelivery::FillCollision(const ContactTracker& tracker, const ContactTracker::Pair& pair,
                                    ContactTracker::Phase phase, bool sideA) {
  Collider& self = sideA ? *pair.a : *pair.b;
  Collider& other = sideA ? *pair.b : *pair.a;
  Collision& c = collision_;
  c.collider = &other;
  c.rigidbody = other.attachedRigidbody();
  c.contacts.clear();
  c.impulse = glm::vec3(0.0f);
  const Rigidbody* mine = self.attachedRigidbody();
  const Rigidbody* theirs = other.attachedRigidbody();
  c.relativeVelocity =
      (mine ? mine->stepVelocity_ : glm::vec3(0.0f)) - (theirs ? theirs->stepVelocity_ : glm::vec3(0.0f));
  if (phase == ContactTracker::Phase::Exit) return;
  // The pair's normals point from b towards a.
  const float sign = sideA ? 1.0f : -1.0f;
  for (uint32_t i = 0; i < pair.pointCount; ++i) {
    const ContactTracker::Point& p = tracker.points()[pair.firstPoint + i];
    c.contacts.push_back({(p.onA + p.onB) * 0.5f, p.normal * sign, p.distance});
    c.impulse += p.normal * (p.impulse * sign);
  }
}

bool ContactDelivery::CallAll(const ContactTracker& tracker, const ContactTracker::Pair& pair, GameObject& object,
                              ContactTracker::Phase phase, Collider& other) {
  using Phase = ContactTracker::Phase;
  Ref<GameObject> guard(object);
  // Components added by a hook get no call for this event; none is freed before the frame ends.
  const size_t count = object.components().size();
  for (size_t i = 0; i < count; ++i) {
    if (!guard || !tracker.Alive(pair)) return false;
    Component& c = *object.components()[i];
    if (!c.alive()) continue;
    if (pair.trigger) {
      switch (phase) {
        case Phase::Enter: c.OnTriggerEnter(other); break;
        case Phase::Stay: c.OnTriggerStay(other); break;
        case Phase::Exit: c.OnTriggerExit(other); break;
      }
    } else {
      switch (phase) {
        case Phase::Enter: c.OnCollisionEnter(collision_); break;
        case Phase::Stay: c.OnCollisionStay(collision_); break;
        case Phase::Exit: c.OnCollisionExit(collision_); break;
      }
    }
  }
  return tracker.Alive(pair);
}

}  // namespace engine
