#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ProxyInfo.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// A pair that turns from solid to trigger (or back) is a new contact: the old one leaves.
// Ordered by idA, then idB, then trigger.
bool KeyLess(const ContactTracker::Pair& x, const ContactTracker::Pair& y) {
  if (x.idA != y.idA) return x.idA < y.idA;
  if (x.idB != y.idB) return x.idB < y.idB;
  return x.trigger < y.trigger;
}

}  // namespace

Collider* ContactTracker::Resolve(const btCollisionObject& object, int childIndex) {
  if (Rigidbody* body = ProxyInfo::BodyOf(object)) return body->shape_.ColliderAt(childIndex);
  return ProxyInfo::ColliderOf(object);
}

void ContactTracker::Collect(btCollisionDispatcher& dispatcher) {
  previous_.swap(current_);
  current_.clear();
  points_.clear();
  events_.clear();
  Read(dispatcher);
  Group();
  Diff();
}

void ContactTracker::Read(btCollisionDispatcher& dispatcher) {
  entries_.clear();
  raw_.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
    if (manifold.getNumContacts() == 0) continue;
    const btCollisionObject& o0 = *manifold.getBody0();
    const btCollisionObject& o1 = *manifold.getBody1();
    const int f0 = ProxyInfo::FlagsOf(o0);
    const int f1 = ProxyInfo::FlagsOf(o1);
    Sides sides;
    sides.trigger = ((f0 | f1) & ProxyInfo::kTrigger) != 0;
    // Without a compound on either side every point names the same two colliders.
    sides.single = !((f0 | f1) & ProxyInfo::kCompound);
    if (sides.single) {
      sides.c0 = Resolve(o0, -1);
      sides.c1 = Resolve(o1, -1);
      if (!sides.c0 || !sides.c1 || sides.c0 == sides.c1) continue;
    }
    ReadManifold(manifold, sides);
    // Trigger manifolds are read fresh each step: Bullet would otherwise keep stale points.
    if (sides.trigger) manifold.clearManifold();
  }
}

void ContactTracker::ReadManifold(const btPersistentManifold& manifold, const Sides& sides) {
  const bool trigger = sides.trigger;
  const bool resting = !trigger && !manifold.getBody0()->isActive() && !manifold.getBody1()->isActive();
  const bool single = sides.single;
  const float reach = manifold.getContactBreakingThreshold();
  int open = -1;  // the entry the last point went to
  for (int i = 0; i < manifold.getNumContacts(); ++i) {
    const btManifoldPoint& p = manifold.getContactPoint(i);
    const float d = p.getDistance();
    // A trigger counts only a true overlap; a solid, what Bullet keeps (predicted points aside).
    if (trigger ? !(d < 0.0f) : d > reach) continue;
    Collider* c0 = sides.c0;
    Collider* c1 = sides.c1;
    if (!single) {
      c0 = Resolve(*manifold.getBody0(), p.m_index0);
      c1 = Resolve(*manifold.getBody1(), p.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
    }
    const uint64_t id0 = c0->id_;
    const uint64_t id1 = c1->id_;
    const bool swap = id1 < id0;
    Collider* a = swap ? c1 : c0;
    Collider* b = swap ? c0 : c1;
    if (open < 0 || entries_[open].a != a || entries_[open].b != b) {
      entries_.push_back(
          {swap ? id1 : id0, swap ? id0 : id1, a, b, trigger, resting, static_cast<uint32_t>(raw_.size()), 0});
      open = static_cast<int>(entries_.size()) - 1;
    }
    // Overlaps and resting contacts are hooked without their points: one point tells enough.
    if (trigger || resting) {
      if (single) break;
      continue;
    }
    const glm::vec3 onA = ToGlm(p.getPositionWorldOnA());
    const glm::vec3 onB = ToGlm(p.getPositionWorldOnB());
    const glm::vec3 n = ToGlm(p.m_normalWorldOnB);  // from body 1 towards body 0
    raw_.push_back(swap ? Point{onB, onA, -n, d, p.getAppliedImpulse()} : Point{onA, onB, n, d, p.getAppliedImpulse()});
    ++entries_[open].pointCount;
  }
}

void ContactTracker::Group() {
  // Sort small keys, not the entries themselves.
  order_.clear();
  for (uint32_t n = 0; n < entries_.size(); ++n) order_.push_back({entries_[n].idA, entries_[n].idB, n});
  std::sort(order_.begin(), order_.end(), [](const Key& x, const Key& y) {
    if (x.idA != y.idA) return x.idA < y.idA;
    if (x.idB != y.idB) return x.idB < y.idB;
    return x.entry < y.entry;
  });
  for (const Key& key : order_) {
    const uint32_t n = key.entry;
    const Entry& e = entries_[n];
    if (current_.empty() || current_.back().idA != e.idA || current_.back().idB != e.idB) {
      Pair pair;
      pair.idA = e.idA;
      pair.idB = e.idB;
      pair.entry = n;  // its handles are made in Diff
      pair.trigger = e.trigger;
      pair.resting = true;
      pair.firstPoint = static_cast<uint32_t>(points_.size());
      current_.push_back(std::move(pair));
    }
    Pair& pair = current_.back();
    pair.resting = pair.resting && e.resting;
    points_.insert(points_.end(), raw_.begin() + e.firstPoint, raw_.begin() + e.firstPoint + e.pointCount);
    pair.pointCount += e.pointCount;
  }
}

void ContactTracker::Diff() {
  // Leaves first, then enters and stays, each in pair order. Both lists are sorted by key.
  size_t j = 0;
  for (size_t i = 0; i < previous_.size(); ++i) {
    const Pair& p = previous_[i];
    while (j < current_.size() && KeyLess(current_[j], p)) ++j;
    const bool still = j < current_.size() && !KeyLess(p, current_[j]);
    if (!still && !p.gone) events_.push_back({Phase::Exit, static_cast<uint32_t>(i)});
  }
  size_t i = 0;
  for (size_t k = 0; k < current_.size(); ++k) {
    while (i < previous_.size() && KeyLess(previous_[i], current_[k])) ++i;
    Pair& pair = current_[k];
    const bool before = i < previous_.size() && !KeyLess(pair, previous_[i]) && !previous_[i].gone;
    if (before) {
      // Moving the handles over spares making new ones for every lasting contact.
      pair.a = std::move(previous_[i].a);
      pair.b = std::move(previous_[i].b);
    } else {
      pair.a = entries_[pair.entry].a;
      pair.b = entries_[pair.entry].b;
    }
    if (before && pair.resting) continue;
    events_.push_back({before ? Phase::Stay : Phase::Enter, static_cast<uint32_t>(k)});
  }
}

void ContactTracker::Forget(const Collider& collider) {
  for (auto* list : {&current_, &previous_}) {
    for (Pair& p : *list) {
      if (p.gone || (p.idA != collider.id_ && p.idB != collider.id_)) continue;
      p.gone = true;
      const Collider* other = (p.idA == collider.id_ ? p.b : p.a).get();
      if (other && other->attachedRigidbody()) other->attachedRigidbody()->WakeUp();
    }
  }
}

void ContactTracker::WakePartners(const Collider& collider) {
  for (const Pair& p : current_) {
    if (p.gone || (p.idA != collider.id_ && p.idB != collider.id_)) continue;
    const Collider* other = (p.idA == collider.id_ ? p.b : p.a).get();
    if (other && other->attachedRigidbody()) other->attachedRigidbody()->WakeUp();
  }
}

}  // namespace engine
