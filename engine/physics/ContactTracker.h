#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

class btCollisionDispatcher;
class btCollisionObject;
class btPersistentManifold;

namespace engine {

// Which pairs of colliders touch, step by step. After each simulation step Collect reads Bullet's
// contact manifolds (a trigger pair counts while the shapes overlap, a solid pair while Bullet
// keeps contact points), compares with the step before and lists the enter, stay and leave
// events, ordered by the colliders' registration ids so that runs repeat exactly. A solid pair at
// rest (its bodies asleep, or asleep on a static collider) is kept but sends no stay.
class ContactTracker {
 public:
  enum class Phase : uint8_t { Enter, Stay, Exit };

  // A solid contact point with `a` and `b` in pair order; the normal points from b towards a.
  struct Point {
    glm::vec3 onA;
    glm::vec3 onB;
    glm::vec3 normal;
    float distance;  // negative while overlapping
    float impulse;   // N·s along the normal
  };

  struct Pair {
    uint64_t idA = 0, idB = 0;  // idA < idB
    Ref<Collider> a, b;
    bool trigger = false;
    bool resting = false;                     // solid, and no body on either side is awake
    bool gone = false;                        // one side left the simulation since the pair was found
    uint32_t firstPoint = 0, pointCount = 0;  // into points(); solid pairs only
    uint32_t entry = 0;                       // its first entry while collecting
  };

  struct Event {
    Phase phase;
    uint32_t pair;  // into previous() for Exit, else into current()
  };

  void Collect(btCollisionDispatcher& dispatcher);
  // A collider leaves the simulation: its pairs end without a leave event, and bodies resting on
  // it are woken so they do not hang in the air.
  void Forget(const Collider& collider);
  // Wakes the bodies touching a collider (it moved under them).
  void WakePartners(const Collider& collider);

  const std::vector<Pair>& current() const { return current_; }
  const std::vector<Pair>& previous() const { return previous_; }
  const std::vector<Point>& points() const { return points_; }
  const std::vector<Event>& events() const { return events_; }
  // Asked before every hook call: kept inline.
  bool Alive(const Pair& pair) const {
    if (pair.gone) return false;
    const Collider* a = pair.a.get();
    const Collider* b = pair.b.get();
    return a && b && a->inSimulation() && b->inSimulation();
  }

 private:
  struct Entry {
    uint64_t idA, idB;
    Collider* a;
    Collider* b;
    bool trigger;
    bool resting;
    uint32_t firstPoint, pointCount;
  };

  // The collider behind a contact on `object`, child `childIndex` of a body's compound.
  static Collider* Resolve(const btCollisionObject& object, int childIndex);
  // What a manifold's two objects are; c0 and c1 only when `single`.
  struct Sides {
    bool trigger = false;
    bool single = false;
    Collider* c0 = nullptr;
    Collider* c1 = nullptr;
  };

  void Read(btCollisionDispatcher& dispatcher);
  void ReadManifold(const btPersistentManifold& manifold, const Sides& sides);
  void Group();
  void Diff();

  struct Key {
    uint64_t idA, idB;
    uint32_t entry;
  };

  std::vector<Entry> entries_;
  std::vector<Key>
      order_;  // scratch: entries in pair order  // scratch: one per manifold (or compound child) with points
  std::vector<Point> raw_;  // scratch: points in entry order
  std::vector<Pair> current_, previous_;
  std::vector<Point> points_;  // points of current_, pair by pair
  std::vector<Event> events_;
};

}  // namespace engine
