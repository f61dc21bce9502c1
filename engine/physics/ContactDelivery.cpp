#include "engine/physics/ContactDelivery.h"

#include "engine/core/GameObject.h"
#include "engine/core/HookErrors.h"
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
  GameObject& own = self.gameObject();
  Rigidbody* body = self.attachedRigidbody();
  // Watched through the first call round only when its object comes next.
  Ref<Rigidbody> bodyElsewhere;
  if (body && &body->gameObject() != &own) bodyElsewhere = body;
  // A trigger passes no collision; a solid side fills it just before its first call.
  Side side{&self, &other, body, sideA, pair.trigger};
  if (!CallAll(tracker, pair, own, phase, side)) return;
  if (bodyElsewhere) CallAll(tracker, pair, bodyElsewhere->gameObject(), phase, side);
}

void ContactDelivery::FillCollision(const ContactTracker& tracker, const ContactTracker::Pair& pair,
                                    ContactTracker::Phase phase, const Side& side) {
  const Collider& self = *side.self;
  Collider& other = *side.other;
  Collision& c = collisions_[side.sideA ? 0 : 1];
  // A live reference to the same target is the same reference: no new one is made.
  if (c.collider.get() != &other) c.collider = &other;
  Rigidbody* theirs = other.attachedRigidbody();
  if (c.rigidbody.get() != theirs) c.rigidbody = theirs;
  c.contacts.clear();
  c.impulse = glm::vec3(0.0f);
  const Rigidbody* mine = self.attachedRigidbody();
  c.relativeVelocity =
      (mine ? mine->stepVelocity_ : glm::vec3(0.0f)) - (theirs ? theirs->stepVelocity_ : glm::vec3(0.0f));
  if (phase == ContactTracker::Phase::Exit) return;
  // The pair's normals point from b towards a.
  const float sign = side.sideA ? 1.0f : -1.0f;
  for (uint32_t i = 0; i < pair.pointCount; ++i) {
    const ContactTracker::Point& p = tracker.points()[pair.firstPoint + i];
    c.contacts.push_back({(p.onA + p.onB) * 0.5f, p.normal * sign, p.distance});
    c.impulse += p.normal * (p.impulse * sign);
  }
}

void ContactDelivery::Fail(Component& c, const char* hook) {
  HookErrors::Fail(c, hook, std::current_exception());
  if (!c.enabled()) failed_.emplace_back(c);
}

bool ContactDelivery::Failed(const Component& c) {
  // Gone ones and those enabled again leave the list.
  std::erase_if(failed_, [](const Ref<Component>& f) { return !f || f->enabled(); });
  for (const Ref<Component>& f : failed_)
    if (f.get() == &c) return true;
  return false;
}

bool ContactDelivery::CallAll(const ContactTracker& tracker, const ContactTracker::Pair& pair, GameObject& object,
                              ContactTracker::Phase phase, Side& side) {
  using Phase = ContactTracker::Phase;
  Ref<GameObject> guard(object);
  // The pair was alive when this began; only a hook can change that, so it is looked at again
  // only after one ran.
  bool ran = false;
  // Components added by a hook get no call for this event; none is freed before the frame ends.
  const size_t count = object.components().size();
  for (size_t i = 0; i < count; ++i) {
    if (!guard || (ran && !tracker.Alive(pair))) return false;
    Component& c = *object.components()[i];
    if (!c.alive()) continue;
    // Colliders and bodies have no contact hooks (final and empty): nothing to call.
    if (&c == side.self || &c == side.body) continue;
    if (!failed_.empty() && Failed(c)) continue;
    ran = true;
    // A hook that throws is reported and its component disabled; the others still hear of it.
    if (pair.trigger) {
      try {
        switch (phase) {
          case Phase::Enter: c.OnTriggerEnter(*side.other); break;
          case Phase::Stay: c.OnTriggerStay(*side.other); break;
          case Phase::Exit: c.OnTriggerExit(*side.other); break;
        }
      } catch (...) {
        Fail(c, "A trigger hook");
      }
    } else {
      if (!side.filled) {
        // Nothing has run on this side yet: the collision is what it was when the side began.
        FillCollision(tracker, pair, phase, side);
        side.filled = true;
      }
      const Collision& collision = collisions_[side.sideA ? 0 : 1];
      try {
        switch (phase) {
          case Phase::Enter: c.OnCollisionEnter(collision); break;
          case Phase::Stay: c.OnCollisionStay(collision); break;
          case Phase::Exit: c.OnCollisionExit(collision); break;
        }
      } catch (...) {
        Fail(c, "A collision hook");
      }
    }
  }
  return !ran || tracker.Alive(pair);
}

}  // namespace engine
